// The token scanner of #if and #elif lines.
//
// Each call of get_token delivers one C token in the global token, with its
// text in t_buf or its value in t_value, and NULL_TOK at the end of the line
// (the newline is left for the directive code).  Blanks, tabs and comments
// between tokens are passed over; an operator is the longest sequence of
// operator characters that begins at ch, each read with sysnext, so a
// spliced line may stand inside one.  An identifier is offered to macro
// expansion when expand is set; when it is a macro the scan goes on in its
// expansion, so the evaluator sees only expanded tokens.  An L before a quote
// marks a wide literal and is dropped.
//
// Where the scanner must look one character too far (after an L, after two
// dots) it gives that character back with syspushback and restores ch, so no
// character is lost.  Nothing here fails: every fault is reported and the
// scan goes on with the next character, so the evaluator always receives a
// token.

#include <cstdio>

#include "macros/macros.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"

// Delivers the token code: sets token and passes the scanner's last trace
// point.
static inline void deliver(int16_t code) {
    token = code;
    if (TRACEPN("get_token"))
        std::printf("returns token %d, %s\n", static_cast<int>(token), pr_tok());
}

// Consumes the character at ch and delivers code.
static inline void deliver1(int16_t code) {
    sysnext();
    deliver(code);
}

// Consumes the operator character at ch; if the next character is second,
// consumes it too and delivers code2, otherwise delivers code1.
static inline void deliver2(int second, int16_t code2, int16_t code1) {
    sysnext();
    if (ch == second) {
        sysnext();
        deliver(code2);
    } else {
        deliver(code1);
    }
}

// Reports a character that begins no token.
static void char_error() {
    static constexpr char prefix[] = "Character error: ";
    char text[sizeof prefix + 1];
    for (size_t i = 0; i < sizeof prefix - 1; i++) text[i] = prefix[i];
    text[sizeof prefix - 1] = static_cast<char>(ch);
    text[sizeof prefix] = '\0';
    error(text);
}

// Looks behind an 'L' at ch: L'x' and L"x" are wide literals, whose prefix is
// passed (ch on the quote); LONG is an identifier, left whole (ch 'L' again);
// a lone L is the identifier L, already read into t_buf (its line in
// t_id_line, as t_name leaves it): then 1.
static int16_t take_l_prefix() {
    t_id_line = t_line;
    sysnext();
    if (is_idch(ch)) {
        syspushback(ch);
        ch = 'L';
    } else if (ch != '\'' && ch != '"') {
        t_buf[0] = 'L';
        t_buf[1] = '\0';
        t_length = 1;
        return 1;
    }
    return 0;
}

// Scans the next token of the line; identifiers are expanded when expand is
// set.
void get_token(int16_t expand) {
    if (TRACEP("get_token"))
        std::printf("(%s) line %d\n", pr_bool(expand), static_cast<int>(t_line));
    t_buf[0] = '\0';
    for (;;) {
        int16_t began = in_rescan;  // where a possible identifier begins
        int16_t lone_l = ch == 'L' ? take_l_prefix() : 0;
        if (lone_l || is_idstart(ch)) {
            if (!lone_l) t_name(t_buf, T_BUFSIZE);
            if (expand && outer_expand(t_buf, began)) continue;
            deliver(ID_TOK);
            return;
        }

        TICK("get_token1");
        switch (ch) {
        // Blanks and tabs separate tokens.
        case ' ':
        case '\t':
            sysnext();
            continue;
        // The end of the line, left unconsumed.
        case '\n':
        case END_FILE:
            if (TRACEPN("get_token")) std::printf("con_flag: NULL_TOK\n");
            deliver(NULL_TOK);
            return;
        // A '#' has no place in an expression.
        case '#':
            error("Unexpected # ignored.");
            sysnext();
            continue;
        // Division, its assignment, or a comment.
        case '/': {
            slash_open opens = slash_opens(true);
            if (opens == slash_open::block) {
                skip_comment();
                continue;
            }
            if (opens == slash_open::line) {
                pass_line();
                continue;
            }
            if (ch == '=') {
                deliver1(DIV_ASSIGN_TOK);
                return;
            }
            deliver(DIV_TOK);
            return;
        }
        // A number.
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            deliver(t_number(0));
            return;
        // A fraction, a dot, or an ellipsis; two dots alone are two dots.
        case '.':
            sysnext();
            if (is_digit(ch)) {
                deliver(t_number(1));
                return;
            }
            if (ch == '.') {
                sysnext();
                if (ch == '.') {
                    deliver1(ELLIPSIS_TOK);
                    return;
                }
                syspushback(ch);
                ch = '.';
            }
            deliver(DOT_TOK);
            return;
        // A string literal, its text kept as written between the quotes.
        case '"':
            t_string(t_buf, T_BUFSIZE, 0);
            deliver(STRING_TOK);
            return;
        // A character constant: its first character or escape counts.
        case '\'':
            t_string(t_buf, T_BUFSIZE, 0);
            t_value = static_cast<int32_t>(char_value(t_buf));
            deliver(CHAR_TOK);
            return;
        // Punctuators of one character.
        case '(': deliver1(LPAREN_TOK); return;
        case ')': deliver1(RPAREN_TOK); return;
        case ',': deliver1(COMMA_TOK); return;
        case '[': deliver1(LBRACKET_TOK); return;
        case ']': deliver1(RBRACKET_TOK); return;
        case ';': deliver1(SEMI_TOK); return;
        case '{': deliver1(LBRACE_TOK); return;
        case '}': deliver1(RBRACE_TOK); return;
        case ':': deliver1(COLON_TOK); return;
        case '?': deliver1(QUESTION_TOK); return;
        case '~': deliver1(TILDE_TOK); return;
        // Operators that may be followed by '='.
        case '!': deliver2('=', NE_TOK, NOT_TOK); return;
        case '%': deliver2('=', MOD_ASSIGN_TOK, MOD_TOK); return;
        case '*': deliver2('=', TIMES_ASSIGN_TOK, STAR_TOK); return;
        case '=': deliver2('=', EQ_TOK, ASSIGN_TOK); return;
        case '^': deliver2('=', XOR_ASSIGN_TOK, XOR_TOK); return;
        // &, &= and &&.
        case '&':
            sysnext();
            if (ch == '=') { deliver1(AND_ASSIGN_TOK); return; }
            if (ch == '&') { deliver1(LAND_TOK); return; }
            deliver(AND_TOK);
            return;
        // |, |= and ||.
        case '|':
            sysnext();
            if (ch == '=') { deliver1(OR_ASSIGN_TOK); return; }
            if (ch == '|') { deliver1(LOR_TOK); return; }
            deliver(OR_TOK);
            return;
        // +, += and ++.
        case '+':
            sysnext();
            if (ch == '=') { deliver1(PLUS_ASSIGN_TOK); return; }
            if (ch == '+') { deliver1(INC_TOK); return; }
            deliver(PLUS_TOK);
            return;
        // -, -=, -- and ->.
        case '-':
            sysnext();
            if (ch == '=') { deliver1(MINUS_ASSIGN_TOK); return; }
            if (ch == '-') { deliver1(DEC_TOK); return; }
            if (ch == '>') { deliver1(ARROW_TOK); return; }
            deliver(MINUS_TOK);
            return;
        // <, <=, << and <<=.
        case '<':
            sysnext();
            if (ch == '=') { deliver1(LE_TOK); return; }
            if (ch == '<') { deliver2('=', LSHIFT_ASSIGN_TOK, LSHIFT_TOK); return; }
            deliver(LT_TOK);
            return;
        // >, >=, >> and >>=.
        case '>':
            sysnext();
            if (ch == '=') { deliver1(GE_TOK); return; }
            if (ch == '>') { deliver2('=', RSHIFT_ASSIGN_TOK, RSHIFT_TOK); return; }
            deliver(GT_TOK);
            return;
        // Anything else begins no token: report it and go on.
        default:
            char_error();
            sysnext();
            continue;
        }
    }
}
