// The ISO mode's #if arithmetic: an expression of tokens, already expanded,
// evaluated in intmax_t and uintmax_t.
//
// A value is 64 bits with a flag that says it is unsigned; where two meet,
// the usual conversions make both unsigned when either is.  Integer
// constants take their type from their value and their suffixes (u, l, ll
// in either case), character constants their value from the escapes and the
// prefix; a name left after expansion is 0.  The grammar is read by
// precedence climbing: one routine reads an operand (unary operators, a
// constant, a parenthesized expression) and then every binary operator of
// at least the precedence it was asked for, calling itself for the right
// operand.  The operands that are not evaluated (after && with 0, || with a
// non-zero, the branch of ?: not taken) are read all the same, but division
// by zero in them is no error.  A fault of syntax makes the expression 0
// with one message.
#include <cstdio>
#include <cstring>

#include "iso/iso.h"
#include "scan/scan.h"
#include "support/support.h"

namespace {

struct value {
    uint64_t v;
    bool u;
};

const iso_tok* toks;
uint32_t ntoks;
uint32_t pos;
bool bad;
int depth;

// A fault is rare: its report is kept out of line, so that the evaluator's
// common path stays short in the instruction cache.
[[gnu::cold]] [[gnu::noinline]] void fault(const char* m) {
    if (!bad) error(m);
    bad = true;
}

const iso_tok* peek() { return pos < ntoks ? &toks[pos] : nullptr; }

[[gnu::cold]] [[gnu::noinline]] void bad_number(const iso_tok& t) {
    char* m = str_mcat("Invalid integer constant in #if: ", t.text);
    fault(m);
    m_release(m);
}

[[gnu::cold]] [[gnu::noinline]] void too_large() { warning("Integer constant too large for its type."); }

// The value of an integer constant.
value number(const iso_tok& t) {
    value r = {0, false};
    const char* s = t.text;
    uint32_t n = t.len;
    uint32_t i = 0;
    int base = 10;
    if (n > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (n > 1 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
        base = 2;
        i = 2;
    } else if (s[0] == '0') {
        base = 8;
    }
    bool overflow = false;
    uint32_t digits = 0;
    for (; i < n; i++) {
        int c = s[i];
        int d = is_digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (d >= base) break;
        if (r.v > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) overflow = true;
        r.v = r.v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        digits++;
    }
    // The suffix: u and l or ll, in either order.
    bool u = false;
    int l = 0;
    for (; i < n; i++) {
        char c = s[i];
        if ((c == 'u' || c == 'U') && !u) {
            u = true;
        } else if ((c == 'l' || c == 'L') && l == 0) {
            l = 1;
            if (i + 1 < n && s[i + 1] == c) {
                l = 2;
                i++;
            }
        } else {
            break;
        }
    }
    if (__builtin_expect(i < n || (digits == 0 && base != 8), 0)) {
        bad_number(t);
        return r;
    }
    if (__builtin_expect(overflow, 0)) too_large();
    r.u = u || (r.v > static_cast<uint64_t>(INT64_MAX));
    return r;
}

// The value of one character or escape of a character constant at s[*i].
uint32_t one_char(const char* s, uint32_t n, uint32_t* i) {
    uint8_t c = static_cast<uint8_t>(s[(*i)++]);
    if (c != '\\' || *i >= n) return c;
    c = static_cast<uint8_t>(s[(*i)++]);
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'v': return '\v';
    case 'b': return '\b';
    case 'r': return '\r';
    case 'f': return '\f';
    case 'a': return 7;
    case 'e':
    case 'E': return 27;
    case 'x': {
        uint32_t v = 0;
        while (*i < n) {
            char d = s[*i];
            int x = is_digit(d) ? d - '0' : (d >= 'a' && d <= 'f') ? d - 'a' + 10 : (d >= 'A' && d <= 'F') ? d - 'A' + 10 : -1;
            if (x < 0) break;
            v = v * 16 + static_cast<uint32_t>(x);
            (*i)++;
        }
        return v;
    }
    default:
        if (c >= '0' && c <= '7') {
            uint32_t v = c - '0';
            for (int k = 0; k < 2 && *i < n && s[*i] >= '0' && s[*i] <= '7'; k++) v = v * 8 + static_cast<uint32_t>(s[(*i)++] - '0');
            return v;
        }
        return c;
    }
}

// The value of a character constant: a plain one is a char (signed), one
// of several characters an int of them all; L'x' a 32-bit int, u'x' and
// U'x' unsigned, u8'x' an unsigned char.  Rare in a condition: out of line.
[[gnu::noinline]] value character(const iso_tok& t) {
    const char* s = t.text;
    uint32_t q = 0;
    while (q < t.len && s[q] != '\'') q++;
    uint32_t i = q + 1;
    uint32_t end = t.len - 1;
    int width = 8;
    bool uns = false;
    if (q == 1 && s[0] == 'L') width = 32;
    if (q == 1 && s[0] == 'U') {
        width = 32;
        uns = true;
    }
    if (q == 1 && s[0] == 'u') {
        width = 16;
        uns = true;
    }
    if (q == 2) uns = true;
    uint64_t v = 0;
    int count = 0;
    while (i < end) {
        uint32_t c = one_char(s, end, &i);
        uint64_t mask = width == 32 ? 0xffffffffu : (1u << width) - 1u;
        v = width == 32 ? c : ((v << width) | (c & mask));
        count++;
    }
    if (count == 0) fault("Empty character constant in #if.");
    value r = {0, false};
    if (width == 8 && !uns && count == 1) {
        r.v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(v)));
    } else if (width == 8 && !uns) {
        if (count > 1) warning("Multi-character character constant.");
        r.v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v))));
    } else if (width == 32 && !uns) {
        r.v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v))));
    } else {
        r.v = v & (width == 32 ? 0xffffffffull : width == 16 ? 0xffffull : 0xffull);
    }
    return r;
}

// The binary operators, told by their spellings.
enum binop : uint8_t { OP_NONE, OP_COMMA, OP_COND, OP_OROR, OP_ANDAND, OP_OR, OP_XOR, OP_AND, OP_EQ, OP_NE,
                       OP_LT, OP_GT, OP_LE, OP_GE, OP_SHL, OP_SHR, OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_MOD };

// The binary operator of each one-byte punctuator, OP_NONE for none: a
// table, not a switch, whose jump the operators' order would mispredict.
struct one_byte_ops {
    binop op[256];
};
constexpr one_byte_ops make_one_byte_ops() {
    one_byte_ops t = {};
    const char bytes[] = ",?|^&<>+-*/%";
    const binop ops[] = {OP_COMMA, OP_COND, OP_OR, OP_XOR, OP_AND, OP_LT,
                         OP_GT,    OP_ADD,  OP_SUB, OP_MUL, OP_DIV, OP_MOD};
    for (size_t i = 0; i < sizeof ops / sizeof ops[0]; i++) t.op[static_cast<uint8_t>(bytes[i])] = ops[i];
    return t;
}
constexpr one_byte_ops ONE_BYTE_OPS = make_one_byte_ops();

// The binary operator a punctuator spells, OP_NONE when it is none.
binop op_of(const iso_tok& t) {
    if (t.len == 1) return ONE_BYTE_OPS.op[static_cast<uint8_t>(t.text[0])];
    if (t.len != 2) return OP_NONE;
    const char a = t.text[0], b = t.text[1];
    if (b == '=') return a == '=' ? OP_EQ : a == '!' ? OP_NE : a == '<' ? OP_LE : a == '>' ? OP_GE : OP_NONE;
    if (a != b) return OP_NONE;
    return a == '|' ? OP_OROR : a == '&' ? OP_ANDAND : a == '<' ? OP_SHL : a == '>' ? OP_SHR : OP_NONE;
}

// The precedence of each, 0 for none.
constexpr int OP_PREC[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 9, 9, 9, 10, 10, 11, 11, 12, 12, 12};
static_assert(sizeof OP_PREC / sizeof OP_PREC[0] == OP_MOD + 1, "a precedence for every operator");

// The binary operator t, OP_NONE when it is none.
binop op_at(const iso_tok* t) {
    if (t == nullptr || t->kind != IK_PUNCT) return OP_NONE;
    return op_of(*t);
}

[[gnu::noinline]] value shift(value a, value b, bool left) {
    int64_t n = static_cast<int64_t>(b.v);
    if (!b.u && n < 0) {
        left = !left;
        n = n == INT64_MIN ? INT64_MAX : -n;
    }
    if (b.u && b.v > 64) n = 64;
    if (left) {
        a.v = n >= 64 ? 0 : a.v << n;
    } else if (a.u || static_cast<int64_t>(a.v) >= 0) {
        a.v = n >= 64 ? 0 : a.v >> n;
    } else {
        a.v = n >= 64 ? UINT64_MAX : static_cast<uint64_t>(static_cast<int64_t>(a.v) >> n);
    }
    return a;
}

value binary(binop o, value a, value b, bool live) {
    value r = {0, a.u || b.u};
    int64_t sa = static_cast<int64_t>(a.v), sb = static_cast<int64_t>(b.v);
    switch (o) {
    case OP_MUL: r.v = a.v * b.v; break;
    case OP_DIV:
    case OP_MOD: {
        bool div = o == OP_DIV;
        if (b.v == 0) {
            if (live) fault("Division by zero in #if.");
            r.v = 0;
        } else if (r.u) {
            r.v = div ? a.v / b.v : a.v % b.v;
        } else if (sa == INT64_MIN && sb == -1) {
            r.v = div ? a.v : 0;
        } else {
            r.v = static_cast<uint64_t>(div ? sa / sb : sa % sb);
        }
        break;
    }
    case OP_ADD: r.v = a.v + b.v; break;
    case OP_SUB: r.v = a.v - b.v; break;
    case OP_SHL: r = shift(a, b, true); break;
    case OP_SHR: r = shift(a, b, false); break;
    case OP_AND: r.v = a.v & b.v; break;
    case OP_XOR: r.v = a.v ^ b.v; break;
    case OP_OR: r.v = a.v | b.v; break;
    default: {
        // The comparisons give an int.
        bool v;
        if (o == OP_EQ) v = a.v == b.v;
        else if (o == OP_NE) v = a.v != b.v;
        else if (r.u) v = o == OP_LT ? a.v < b.v : o == OP_GT ? a.v > b.v : o == OP_LE ? a.v <= b.v : a.v >= b.v;
        else v = o == OP_LT ? sa < sb : o == OP_GT ? sa > sb : o == OP_LE ? sa <= sb : sa >= sb;
        r.v = v;
        r.u = false;
        break;
    }
    }
    return r;
}

// 1 when the token's bytes are all decimal digits.
bool all_digits(const iso_tok& t) {
    for (uint32_t i = 0; i < t.len; i++)
        if (!is_digit(t.text[i])) return false;
    return true;
}

// 1 when the byte c spells a unary operator.
constexpr bool unary_op(char c) { return c == '+' || c == '-' || c == '~' || c == '!'; }

// An expression of operators of precedence min and above; live when it is
// evaluated.
void expr(int min, bool live, value* out) {
    TQ_NAME("iso_eval_expr");
    TICKB(tq_self);
    value a = {0, false};
    if (++depth > 200 || tq_depth >= TQ_STACK_SIZE - 4) {
        fault("Parentheses nested too deeply.");
        pos = ntoks;
        depth--;
        *out = a;
        RETURN_VOID(tq_self);
    }
    // The unary operators, applied from the innermost out.
    char unary[64];
    int nu = 0;
    for (;;) {
        const iso_tok* t = peek();
        if (t == nullptr || t->kind != IK_PUNCT || t->len != 1 || !unary_op(t->text[0])) break;
        if (nu == static_cast<int>(sizeof unary)) {
            fault("Operator stack overflow.");
            break;
        }
        unary[nu++] = t->text[0];
        pos++;
    }
    const iso_tok* t = peek();
    if (t == nullptr) {
        fault("Integer constant or parenthesized expression expected.");
    } else if (iso_punct(*t, '(')) {
        pos++;
        expr(1, live, &a);
        if (peek() == nullptr || !iso_punct(*peek(), ')'))
            fault("Missing ')' in #if.");
        else
            pos++;
    } else if (t->kind == IK_NUMBER && t->len <= 18 && (t->text[0] != '0' || t->len == 1) && all_digits(*t)) {
        // Most constants of a condition: a few decimal digits, whose value
        // fits a signed one and which need neither the float test nor the
        // suffix's.
        pos++;
        uint64_t v = 0;
        for (uint32_t i = 0; i < t->len; i++) v = v * 10 + static_cast<uint64_t>(t->text[i] - '0');
        a = value{v, false};
    } else if (t->kind == IK_NUMBER) {
        pos++;
        bool flt = false;
        bool hex = t->len > 1 && t->text[0] == '0' && (t->text[1] == 'x' || t->text[1] == 'X');
        for (uint32_t i = 0; i < t->len; i++) {
            char c = t->text[i];
            if (c == '.' || (!hex && (c == 'e' || c == 'E')) || (hex && (c == 'p' || c == 'P'))) flt = true;
        }
        if (flt)
            fault("Floating constant in #if.");
        else
            a = number(*t);
    } else if (t->kind == IK_CHAR) {
        pos++;
        a = character(*t);
    } else if (t->kind == IK_NAME) {
        pos++;
    } else {
        fault("Integer constant or parenthesized expression expected.");
        pos = ntoks;
    }
    while (nu > 0) {
        char u = unary[--nu];
        if (u == '-') a.v = 0 - a.v;
        else if (u == '~') a.v = ~a.v;
        else if (u == '!') {
            a.v = a.v == 0;
            a.u = false;
        }
    }
    for (;;) {
        const binop o = op_at(peek());
        int p = OP_PREC[o];
        if (p == 0 || p < min || bad) break;
        pos++;
        if (p == 2) {
            // cond ? a : b, the middle read as a whole expression.
            bool c = a.v != 0;
            value x;
            expr(1, live && c, &x);
            if (peek() == nullptr || !iso_punct(*peek(), ':')) {
                fault("Missing ':' in #if.");
                break;
            }
            pos++;
            value y;
            expr(2, live && !c, &y);
            a = c ? x : y;
            a.u = x.u || y.u;
            continue;
        }
        if (p == 3 || p == 4) {
            bool left = a.v != 0;
            bool rhs_live = live && (p == 3 ? !left : left);
            value b;
            expr(p + 1, rhs_live, &b);
            a.v = p == 3 ? (left || b.v != 0) : (left && b.v != 0);
            a.u = false;
            continue;
        }
        value b;
        expr(p + 1, live, &b);
        if (p == 1) {
            a = b;
            continue;
        }
        a = binary(o, a, b, live);
    }
    depth--;
    *out = a;
    RETURN_VOID(tq_self);
}

}  // namespace

// The value of a #if expression: 1 when it is not zero.
int16_t iso_eval(const iso_tok* t, uint32_t n) {
    TQ_NAME("iso_eval");
    TICKB(tq_self);
    toks = t;
    ntoks = n;
    pos = 0;
    bad = false;
    depth = 0;
    if (n == 0) {
        error("#if with no expression.");
        RETURN_INT(tq_self, 0);
    }
    value v;
    expr(1, true, &v);
    if (!bad && pos < ntoks) {
        const char* m = iso_punct(toks[pos], ')') ? "Missing '(' in #if." : "Bad constant expression--zero assumed.";
        fault(m);
    }
    RETURN_INT(tq_self, bad ? 0 : v.v != 0);
}
