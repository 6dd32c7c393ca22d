// The scanner: the lexical routines that read one element of C source
// (identifier, number, literal, comment), the skipping and white-space
// routines, the token scanner of #if lines, and the printable forms of
// characters, strings and tokens used by trace lines.
//
// Every routine works on the reader's current character ch and advances it
// with sysnext; on return ch holds the first character after the element.
// The character classes and the kinds the scanners' loops dispatch on stand
// below the reader, in text/text.h.
#pragma once

#include <cstdint>

#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"

// The shared token buffer and every work area of the text: the size of the
// work areas that memory hands out (M_AREA), one constant for them all.
constexpr int T_BUFSIZE = static_cast<int>(M_AREA);
static_assert(T_BUFSIZE <= INT16_MAX, "the scanners' sizes and lengths are 16-bit counts");

// Token codes; tok_names gives the printed name of each.
constexpr int16_t NULL_TOK = 0;
constexpr int16_t ERROR_TOK = 1;
constexpr int16_t SEMI_TOK = 37;
constexpr int16_t LBRACKET_TOK = 38;
constexpr int16_t LBRACE_TOK = 39;
constexpr int16_t LPAREN_TOK = 40;
constexpr int16_t RBRACKET_TOK = 41;
constexpr int16_t RBRACE_TOK = 42;
constexpr int16_t RPAREN_TOK = 43;
constexpr int16_t COLON_TOK = 44;
constexpr int16_t QUESTION_TOK = 45;
constexpr int16_t ARROW_TOK = 47;
constexpr int16_t DOT_TOK = 48;
constexpr int16_t LAND_TOK = 49;
constexpr int16_t LOR_TOK = 50;
constexpr int16_t COMMA_TOK = 51;
constexpr int16_t ASSIGN_TOK = 52;
constexpr int16_t AND_ASSIGN_TOK = 53;
constexpr int16_t DIV_ASSIGN_TOK = 54;
constexpr int16_t LSHIFT_ASSIGN_TOK = 55;
constexpr int16_t MINUS_ASSIGN_TOK = 56;
constexpr int16_t MOD_ASSIGN_TOK = 57;
constexpr int16_t OR_ASSIGN_TOK = 58;
constexpr int16_t PLUS_ASSIGN_TOK = 59;
constexpr int16_t RSHIFT_ASSIGN_TOK = 60;
constexpr int16_t TIMES_ASSIGN_TOK = 61;
constexpr int16_t XOR_ASSIGN_TOK = 62;
constexpr int16_t AND_TOK = 63;
constexpr int16_t OR_TOK = 64;
constexpr int16_t PLUS_TOK = 65;
constexpr int16_t STAR_TOK = 66;
constexpr int16_t XOR_TOK = 67;
constexpr int16_t DIV_TOK = 68;
constexpr int16_t LSHIFT_TOK = 69;
constexpr int16_t MINUS_TOK = 70;
constexpr int16_t MOD_TOK = 71;
constexpr int16_t RSHIFT_TOK = 72;
constexpr int16_t EQ_TOK = 73;
constexpr int16_t GE_TOK = 74;
constexpr int16_t GT_TOK = 75;
constexpr int16_t LE_TOK = 76;
constexpr int16_t LT_TOK = 77;
constexpr int16_t NE_TOK = 78;
constexpr int16_t DEC_TOK = 79;
constexpr int16_t INC_TOK = 80;
constexpr int16_t NOT_TOK = 81;
constexpr int16_t TILDE_TOK = 82;
constexpr int16_t UMINUS_TOK = 89;
constexpr int16_t UPLUS_TOK = 90;
constexpr int16_t CHAR_TOK = 93;
constexpr int16_t ID_TOK = 95;
constexpr int16_t INT_TOK = 96;
constexpr int16_t FLOAT_TOK = 97;
constexpr int16_t LONG_TOK = 98;
constexpr int16_t STRING_TOK = 99;
constexpr int16_t ELLIPSIS_TOK = 100;
constexpr int16_t LAST_TOK = 101;

// ---- shared scanner state ----
extern char t_buf[T_BUFSIZE];  // identifiers and literals, NUL-terminated
extern int16_t t_length;       // length of the last text scanned
extern int32_t t_id_line;      // t_line where the last name t_name read began
extern int32_t t_value;        // value of the last constant scanned
extern int16_t token;          // code of the last token get_token delivered

// ---- token scanner (scan/token.cpp) ----
void get_token(int16_t expand);

// ---- lexical routines (scan/lex.cpp) ----
void bump_line();
int16_t is_base_digit(int16_t base);
void scan_number(int16_t base);
int16_t t_int();
int16_t t_number(int16_t after_dot);
void t_id(char* buf, int16_t size);
// t_id for a name to be offered to outer_expand: the line it begins on is
// kept in t_id_line, since reading the character after it may already pass
// a spliced line.
inline void t_name(char* buf, int16_t size) {
    t_id_line = t_line;
    t_id(buf, size);
}
void t_string(char* buf, int16_t size, int16_t keep_delims);
int16_t in_string(const char* src, char* dst, int16_t size);
void skip_comment();
void copy_comment();
void pass_block_comment(bool copy);  // after "/*": copied whole, or dropped

// What a slash opens: read past the slash at ch, ch is then the block
// comment's first character, the second slash of a line comment (only where
// line comments count and -x was not given), or the character after a slash
// that opens nothing.
enum class slash_open : uint8_t { block, line, none };
slash_open slash_opens(bool lines);

// ---- skipping routines (scan/skip.cpp) ----
void skip_bl();
void skip_1line();
void skip_past();
void skip_pp();
void skip_ws(int16_t newlines);
void copy_ws(int16_t newlines);
void pass_line();  // to the line's newline, passing no trace point of its own
// Whole skipped lines without a directive, in bulk, as skip_lines passes
// them with skip_bl and skip_past; with rest, the line under way is first
// passed as skip_past passes the rest of a directive line.  Tells with
// PLAIN_REST that it did pass that rest, and with PLAIN_DIRECTIVE that it
// also passed the blanks, '#' and blanks that begin the directive line after
// the lines, as skip_bl, sysnext and skip_ws(0) pass them.
constexpr int16_t PLAIN_REST = 1;
constexpr int16_t PLAIN_DIRECTIVE = 2;
int16_t skip_plain_lines(bool rest);

// ---- white space kept while looking ahead (scan/skip.cpp) ----
// The search for the "(" of a macro call passes blanks, comments and
// newlines.  When no "(" follows, what was passed must stand in the text as
// before, so while ws_keeping is set skip_ws and skip_comment keep every byte
// they pass.  The kept text is exact while it fits and needs nothing said
// again (a comment cut short by the end of the input is reported once);
// otherwise it is given back in short, as one blank and its newlines.
constexpr int WS_KEEP_SIZE = T_BUFSIZE;
extern int16_t ws_keeping;  // set between ws_keep_start and ws_keep_stop
void ws_keep_start();
void ws_keep_stop();
void ws_keep_run(uint16_t cls);  // keeps ch and the run of class cls after it; advances
void ws_keep_ch();               // keeps ch (the caller advances)
void ws_keep_unkeep();           // forgets the last byte kept (a slash given back)
void ws_keep_broken();           // what was passed cannot be read again as it was
int32_t ws_give_back(char* out, int32_t room);  // the kept text for out, see skip.cpp

// sys_skip_next and sysnext for the routines that may be keeping.
inline void skip_next_kept(uint16_t cls) {
    if (__builtin_expect(ws_keeping != 0, 0))
        ws_keep_run(cls);
    else
        sys_skip_next(cls);
}
inline void sysnext_kept() {
    if (__builtin_expect(ws_keeping != 0, 0)) ws_keep_ch();
    sysnext();
}

// ---- printable forms (scan/names.cpp) ----
extern const char* const tok_names[LAST_TOK + 1];
const char* pr_bool(int16_t flag);
const char* pr_code(int16_t code);
const char* pr_tok();
