// The #if expression evaluator.
//
// An operator-precedence parser over two explicit stacks, one of operator
// codes and one of 32-bit values, read token by token from get_token with
// macro expansion.  eval1 evaluates one level, a state machine with three
// states:
//
//   state 1   an operand is expected: unary operators are pushed under codes
//             of their own, then a constant, a defined-test, an identifier
//             (0) or a parenthesised level, which is a recursive eval1;
//   state 1A  the unary operators pending above the level's base are applied
//             to the operand just pushed;
//   state 2   an operator or the end is expected: while the operator on top
//             binds at least as tightly as the incoming token (gt_prec), it
//             is reduced; then the level ends at the end of the line or at
//             ')', or the token is pushed as an operator and state 1 follows.
//
// Each level notes the heights of both stacks at its start; entries below
// them belong to enclosing levels and are never touched.  Levels 14 (unary)
// and 3 (?:) group from the right, all others from the left; a ':' meeting a
// ':' on top completes the inner conditional first, so a ? b ? c : d : e
// reads as a ? (b ? c : d) : e.
//
// Arithmetic is 32-bit two's complement without overflow: sums, differences,
// products, negation and left shifts are done on unsigned values; division
// and remainder by 0 give 0, and the most negative value divided by -1 gives
// itself.  A shift takes the low 8 bits of its count; a count of 32 or more
// shifts every bit out (left: 0; right: 0, or -1 for a negative value).
//
// A fault makes the level at which it occurs 0: the level's stack entries are
// dropped and "Bad constant expression--zero assumed." is given once per
// expression.  An enclosing level goes on with the 0.  A token that is no
// binary operator where one is expected makes the expression bad; '!' and
// '~' are refused there at once, since their codes are also those of the
// unary forms.  Parentheses nest at most MAX_PAREN_DEPTH deep, so that no
// line can exhaust the call stack or the tracing library's entry/exit stack.
#include "directives/directives.h"

#include <cstdio>

#include "macros/macros.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

int16_t op_stack[OP_STACK_SIZE];
int16_t op_ptr;
int32_t val_stack[VAL_STACK_SIZE];
int16_t val_ptr;
int16_t bad_expr;

// Half the entry/exit stack at most goes to nested eval1 levels, so that the
// scanning and expansion routines below the deepest one still find frames.
static_assert(MAX_PAREN_DEPTH <= TQ_STACK_SIZE / 2, "parenthesis limit");

namespace {

// Parentheses open around the level being evaluated.
int16_t paren_depth;
// Set when the nesting limit was met: the enclosing levels then fail quietly.
int16_t paren_overflow;

// The two levels that group from the right: the unary operators and the
// conditional ?:.
constexpr int16_t PREC_UNARY = 14;
constexpr int16_t PREC_COND = 3;

// Builds the precedence of every token code; -1 for a code that is no
// operator of an #if expression.
struct prec_table {
    int16_t p[LAST_TOK + 1];
    constexpr prec_table() : p() {
        for (int16_t& x : p) x = -1;
        p[TILDE_TOK] = PREC_UNARY;
        p[NOT_TOK] = PREC_UNARY;
        p[STAR_TOK] = 13;
        p[DIV_TOK] = 13;
        p[MOD_TOK] = 13;
        p[PLUS_TOK] = 12;
        p[MINUS_TOK] = 12;
        p[LSHIFT_TOK] = 11;
        p[RSHIFT_TOK] = 11;
        p[LT_TOK] = 10;
        p[LE_TOK] = 10;
        p[GT_TOK] = 10;
        p[GE_TOK] = 10;
        p[EQ_TOK] = 9;
        p[NE_TOK] = 9;
        p[AND_TOK] = 8;
        p[XOR_TOK] = 7;
        p[OR_TOK] = 6;
        p[LAND_TOK] = 5;
        p[LOR_TOK] = 4;
        p[QUESTION_TOK] = PREC_COND;
        p[COLON_TOK] = PREC_COND;
    }
};
constexpr prec_table precs;
static_assert(precs.p[STAR_TOK] == 13 && precs.p[COLON_TOK] == 3 && precs.p[UMINUS_TOK] == -1,
              "precedence table");

// Two's-complement view of an unsigned result.
int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }

// Unsigned view of a value, for arithmetic that must wrap.
uint32_t uns(int32_t v) { return static_cast<uint32_t>(v); }

// a shifted left by the low 8 bits of b, zeros coming in.
int32_t shift_left(int32_t a, int32_t b) {
    uint32_t n = uns(b) & 0xFF;
    if (n >= 32) return 0;
    return wrap(uns(a) << n);
}

// a shifted right by the low 8 bits of b, copies of the sign coming in.
int32_t shift_right(int32_t a, int32_t b) {
    uint32_t n = uns(b) & 0xFF;
    if (n >= 32) return a < 0 ? -1 : 0;
    if (a >= 0) return a >> n;
    return ~(~a >> n);  // a negative value, shifted without relying on the sign fill
}

// Quotient truncated towards zero; 0 for a zero divisor.
int32_t divide(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return wrap(0u - uns(a));  // the most negative value gives itself
    return a / b;
}

// Remainder with the sign of a; 0 for a zero divisor.
int32_t remainder_of(int32_t a, int32_t b) {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

// Applies the operator on top of the stack to the two values on top.
// 0 when it is no binary operator or a ':' lacks its '?'.
int16_t reduce(int16_t base) {
    int32_t b = pop_val();
    int32_t a = pop_val();
    int16_t op = pop_op();
    int32_t r;
    switch (op) {
        case PLUS_TOK:  // wrapping sum
            r = wrap(uns(a) + uns(b));
            break;
        case MINUS_TOK:  // wrapping difference
            r = wrap(uns(a) - uns(b));
            break;
        case STAR_TOK:  // wrapping product
            r = wrap(uns(a) * uns(b));
            break;
        case DIV_TOK:  // quotient
            r = divide(a, b);
            break;
        case MOD_TOK:  // remainder
            r = remainder_of(a, b);
            break;
        case LSHIFT_TOK:  // left shift
            r = shift_left(a, b);
            break;
        case RSHIFT_TOK:  // arithmetic right shift
            r = shift_right(a, b);
            break;
        case LT_TOK:  // comparisons, all on signed values
            r = a < b;
            break;
        case LE_TOK:  // at most
            r = a <= b;
            break;
        case GT_TOK:  // greater
            r = a > b;
            break;
        case GE_TOK:  // at least
            r = a >= b;
            break;
        case EQ_TOK:  // equal
            r = a == b;
            break;
        case NE_TOK:  // unequal
            r = a != b;
            break;
        case AND_TOK:  // bitwise and
            r = a & b;
            break;
        case XOR_TOK:  // bitwise exclusive or
            r = a ^ b;
            break;
        case OR_TOK:  // bitwise inclusive or
            r = a | b;
            break;
        case LAND_TOK:  // both non-zero; both operands are already evaluated
            r = a != 0 && b != 0;
            break;
        case LOR_TOK:  // either operand non-zero
            r = a != 0 || b != 0;
            break;
        case COLON_TOK: {  // a conditional: its '?' must be next on this level
            if (op_ptr <= base || pop_op() != QUESTION_TOK) return 0;
            int32_t c = pop_val();
            r = c != 0 ? a : b;
            break;
        }
        default:  // a '?' without its ':', or no binary operator at all
            return 0;
    }
    push_val(r);
    return 1;
}

// The operand of defined, bare or in parentheses: pushes 1 or 0.
// 0 after a syntax fault (already reported).
int16_t defined_test() {
    get_token(0);
    if (token != ID_TOK && token != LPAREN_TOK) {
        error("Id or '(' expected after 'defined'.");
        return 0;
    }
    int16_t paren = token == LPAREN_TOK;
    if (paren) {
        get_token(0);
        if (token != ID_TOK) {
            error("Id expected after '('.");
            return 0;
        }
    }
    push_val(mst_lookup(t_buf, nullptr, nullptr) ? 1 : 0);
    get_token(1);
    if (paren) {
        if (token != RPAREN_TOK) {
            error("')' expected.");
            return 0;
        }
        get_token(1);
    }
    return 1;
}

// A parenthesised level, with '(' the current token: pushes its value.
// 0 after a fault.
int16_t paren_level() {
    if (paren_depth >= MAX_PAREN_DEPTH) {
        error("Parentheses nested too deeply.");
        paren_overflow = 1;
        return 0;
    }
    get_token(1);
    paren_depth++;
    int32_t v = eval1();
    paren_depth--;
    if (token != RPAREN_TOK) {
        if (!paren_overflow) error("')' expected.");
        return 0;
    }
    get_token(1);
    push_val(v);
    return 1;
}

// State 1: pushes the unary operators and the operand that follow.
// 0 after a fault.
int16_t operand() {
    for (;;) {
        if (token == PLUS_TOK)
            push_op(UPLUS_TOK);
        else if (token == MINUS_TOK)
            push_op(UMINUS_TOK);
        else if (token == NOT_TOK || token == TILDE_TOK)
            push_op(token);
        else
            break;
        get_token(1);
    }
    switch (token) {
        case INT_TOK:  // constants are the only real operands
        case LONG_TOK:  // a suffix changes nothing: every value is 32-bit
        case CHAR_TOK:  // the value of its first character
            push_val(t_value);
            get_token(1);
            return 1;
        case ID_TOK:  // defined-test, or an identifier that is no macro: 0
            if (str_eq(t_buf, "defined")) return defined_test();
            push_val(0);
            get_token(1);
            return 1;
        case LPAREN_TOK:  // a level of its own
            return paren_level();
        default:  // a float, a string, an operator or the end of the line
            error("Integer constant or parenthesized expression expected.");
            return 0;
    }
}

// State 1A: applies the unary operators pending above base to the top value.
void apply_unary(int16_t base) {
    while (op_ptr > base) {
        int16_t op = pop_op();
        if (val_ptr <= 0) panic("Value stack underflow.");
        int32_t& v = val_stack[val_ptr - 1];
        switch (op) {
            case NOT_TOK:  // logical not
                v = v == 0 ? 1 : 0;
                break;
            case TILDE_TOK:  // bitwise complement
                v = ~v;
                break;
            case UMINUS_TOK:  // wrapping negation
                v = wrap(0u - uns(v));
                break;
            case UPLUS_TOK:  // no effect
                break;
            default:  // a binary operator: the operand is complete
                push_op(op);
                return;
        }
    }
}

}  // namespace

// Evaluates the expression of an #if or #elif line.
int32_t eval() {
    TQ_NAME("eval");
    if (TRACEPB(tq_self)) printf("(%s)\n", pr_tok());
    bad_expr = 0;
    // Leftovers of an earlier expression cannot crowd this one.
    op_ptr = 0;
    val_ptr = 0;
    paren_depth = 0;
    paren_overflow = 0;
    get_token(1);
    int32_t v = eval1();
    RETURN_LONG(tq_self, v);
}

// Evaluates one level, up to the end of the line or a ')' (not consumed).
int32_t eval1() {
    TQ_NAME("eval1");
    if (TRACEPB(tq_self)) printf("(%s)\n", pr_tok());
    const int16_t base = op_ptr;
    const int16_t vbase = val_ptr;
    for (;;) {
        if (TRACEPN("v_eval1")) printf("at state 1\n");
        if (!operand()) goto bad;
        if (TRACEPN("v_eval1")) printf("at state 1A\n");
        apply_unary(base);
        if (TRACEPN("v_eval1")) printf("at state 2\n");
        while (op_ptr > base && gt_prec(op_stack[op_ptr - 1], token))
            if (!reduce(base)) goto bad;
        if (token == NULL_TOK || token == RPAREN_TOK) {
            int32_t v = pop_val();
            RETURN_LONG(tq_self, v);
        }
        // '!' and '~' share their codes with the unary forms, so where an
        // operator is expected they could only be misread: the expression
        // is bad, as for any other token that is no binary operator.
        if (token == ERROR_TOK || token == NOT_TOK || token == TILDE_TOK) goto bad;
        push_op(token);
        get_token(1);
    }
bad:
    if (!bad_expr) {
        error("Bad constant expression--zero assumed.");
        bad_expr = 1;
    }
    op_ptr = base;
    val_ptr = vbase;
    RETURN_LONG(tq_self, 0);
}

// 1 when op, on top of the stack, is to be applied before tok is pushed.
int16_t gt_prec(int16_t op, int16_t tok) {
    if (TRACEP("gt_prec")) printf("(%s, %s)\n", pr_code(op), pr_code(tok));
    if (tok == RPAREN_TOK || tok == NULL_TOK) return 1;
    if (tok == ERROR_TOK) return 0;
    int16_t p = prec(op);
    int16_t q = prec(tok);
    if (p != q) return p > q ? 1 : 0;
    if (p == PREC_UNARY) return 0;
    if (p == PREC_COND) return op == COLON_TOK && tok == COLON_TOK ? 1 : 0;
    return 1;
}

// The precedence of a code; the higher binds tighter.
int16_t prec(int16_t code) {
    if (TRACEP("prec")) printf("(%s)\n", pr_code(code));
    if (code < 0 || code > LAST_TOK) return -1;
    return precs.p[code];
}

// Pushes an operator code.
void push_op(int16_t code) {
    if (TRACEP("push_op")) printf("(%s), op_ptr = %d\n", pr_code(code), op_ptr);
    if (op_ptr >= OP_STACK_SIZE) fatal("Operator stack overflow.");
    op_stack[op_ptr++] = code;
}

// Pops an operator code.
int16_t pop_op() {
    if (TRACEP("pop_op")) printf("op_ptr = %d\n", op_ptr);
    if (op_ptr <= 0) panic("Operator stack underflow.");
    int16_t code = op_stack[--op_ptr];
    if (TRACEP("pop_op")) printf("returns: %s\n", pr_code(code));
    return code;
}

// Pushes a value.
void push_val(int32_t v) {
    if (TRACEP("push_val")) printf("(%ld), val_ptr = %d\n", static_cast<long>(v), val_ptr);
    if (val_ptr >= VAL_STACK_SIZE) fatal("Value stack overflow.");
    val_stack[val_ptr++] = v;
}

// Pops a value.
int32_t pop_val() {
    if (TRACEP("pop_val")) printf("val_ptr = %d\n", val_ptr);
    if (val_ptr <= 0) panic("Value stack underflow.");
    int32_t v = val_stack[--val_ptr];
    if (TRACEP("pop_val")) printf("returns %ld\n", static_cast<long>(v));
    return v;
}
