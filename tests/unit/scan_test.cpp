// The printable forms of characters, strings and token codes.

#include <gtest/gtest.h>

#include <string>

#include "scan/scan.h"

namespace {

TEST(PrCh, NamedAndPlainCharacters) {
    struct Case {
        int16_t c;
        const char* want;
    };
    const Case cases[] = {
        {0, "<\\0>"},         {1, "ARG:"},          {2, "POUND:"},
        {3, "<CONCAT_FLAG>"}, {4, "<EORT>"},        {5, "<EXPAND_OFF>"},
        {7, "<ALERT>"},       {9, "<TAB>"},         {10, "<NL>"},
        {13, "<CR>"},         {26, "<END_FILE>"},   {32, "< >"},
        {'a', "a"},           {'~', "~"},           {6, "\x06"},
        {8, "\x08"},          {31, "\x1f"},         {33, "!"},
    };
    for (const Case& k : cases) EXPECT_STREQ(pr_ch(k.c), k.want) << "value " << k.c;
}

TEST(PrCh, HighBytesStandForThemselves) {
    // A byte from 0x80 up arrives widened with its sign.
    EXPECT_EQ(std::string(pr_ch(static_cast<int8_t>(0xE9))), std::string(1, '\xE9'));
    EXPECT_EQ(std::string(pr_ch(-1)), std::string(1, '\xFF'));
    // 0xFF1A is not the end-of-file value, though its low byte is.
    EXPECT_EQ(std::string(pr_ch(static_cast<int16_t>(0xFF1A))), std::string(1, '\x1A'));
}

TEST(PrStr, RunsTheFormsTogether) {
    EXPECT_STREQ(pr_str("\tx\n"), "<TAB>x<NL>");
    EXPECT_STREQ(pr_str(""), "");
    EXPECT_STREQ(pr_str("a b\x1a"), "a< >b<END_FILE>");
}

TEST(PrStr, CutsAtNineHundredNinetyNine) {
    // Plain characters fill the 999 places exactly.
    EXPECT_EQ(std::string(pr_str(std::string(1500, 'a').c_str())), std::string(999, 'a'));
    // 76 thirteen-character names take 988 places; the 77th is cut after 11.
    std::string want;
    for (int i = 0; i < 76; i++) want += "<CONCAT_FLAG>";
    want += "<CONCAT_FLA";
    EXPECT_EQ(std::string(pr_str(std::string(200, '\x03').c_str())), want);
    // 199 tabs take 995 places, and the 200th gives four of its five.
    want.clear();
    for (int i = 0; i < 199; i++) want += "<TAB>";
    EXPECT_EQ(std::string(pr_str(std::string(300, '\t').c_str())), want + "<TAB");
    // A name that straddles the limit is cut there; one that fits is whole.
    EXPECT_EQ(std::string(pr_str((std::string(997, 'a') + "\tb").c_str())),
              std::string(997, 'a') + "<T");
    EXPECT_EQ(std::string(pr_str((std::string(994, 'a') + "\tb").c_str())),
              std::string(994, 'a') + "<TAB>");
}

TEST(PrCode, NamesAndBadCodes) {
    EXPECT_STREQ(pr_code(65), "+");
    EXPECT_STREQ(pr_code(0), "<NULL>");
    EXPECT_STREQ(pr_code(101), "label");
    EXPECT_STREQ(pr_code(102), "BAD TOKEN");
    EXPECT_STREQ(pr_code(-1), "BAD TOKEN");
    EXPECT_STREQ(pr_code(INT16_MIN), "BAD TOKEN");
}

TEST(TokNames, EveryCodeHasItsName) {
    for (int i = 0; i <= LAST_TOK; i++) ASSERT_NE(tok_names[i], nullptr) << "code " << i;
    struct Case {
        int code;
        const char* want;
    };
    // Every code the scanner delivers, by its constant, so that a constant
    // and its name cannot drift apart; then a few codes that only have names.
    const Case cases[] = {
        {NULL_TOK, "<NULL>"},        {ERROR_TOK, "<ERROR>"},       {SEMI_TOK, ";"},
        {LBRACKET_TOK, "["},         {LBRACE_TOK, "{"},            {LPAREN_TOK, "("},
        {RBRACKET_TOK, "]"},         {RBRACE_TOK, "}"},            {RPAREN_TOK, ")"},
        {COLON_TOK, ":"},            {QUESTION_TOK, "?"},          {ARROW_TOK, "->"},
        {DOT_TOK, "."},              {LAND_TOK, "&&"},             {LOR_TOK, "||"},
        {COMMA_TOK, ","},            {ASSIGN_TOK, "="},            {AND_ASSIGN_TOK, "&="},
        {DIV_ASSIGN_TOK, "/="},      {LSHIFT_ASSIGN_TOK, "<<="},   {MINUS_ASSIGN_TOK, "-="},
        {MOD_ASSIGN_TOK, "%="},      {OR_ASSIGN_TOK, "|="},        {PLUS_ASSIGN_TOK, "+="},
        {RSHIFT_ASSIGN_TOK, ">>="},  {TIMES_ASSIGN_TOK, "*="},     {XOR_ASSIGN_TOK, "^="},
        {AND_TOK, "&"},              {OR_TOK, "|"},                {PLUS_TOK, "+"},
        {STAR_TOK, "*"},             {XOR_TOK, "^"},               {DIV_TOK, "/"},
        {LSHIFT_TOK, "<<"},          {MINUS_TOK, "-"},             {MOD_TOK, "%"},
        {RSHIFT_TOK, ">>"},          {EQ_TOK, "=="},               {GE_TOK, ">="},
        {GT_TOK, ">"},               {LE_TOK, "<="},               {LT_TOK, "<"},
        {NE_TOK, "!="},              {DEC_TOK, "--"},              {INC_TOK, "++"},
        {NOT_TOK, "!"},              {TILDE_TOK, "~"},             {UMINUS_TOK, "-"},
        {UPLUS_TOK, "+"},            {CHAR_TOK, "character"},      {ID_TOK, "identifier"},
        {INT_TOK, "integer"},        {FLOAT_TOK, "float"},         {LONG_TOK, "long integer"},
        {STRING_TOK, "string"},      {ELLIPSIS_TOK, "..."},        {LAST_TOK, "label"},
        {2, "auto"},                 {34, "sizeof"},               {35, ","},
        {36, "<newline>"},           {46, "ARRAY"},                {83, "(cast)"},
        {88, "&"},                   {91, "*"},                    {94, "EOP"},
    };
    for (const Case& k : cases) EXPECT_STREQ(tok_names[k.code], k.want) << "code " << k.code;
}

TEST(PrBool, TrueForAnyNonZero) {
    EXPECT_STREQ(pr_bool(0), "FALSE");
    EXPECT_STREQ(pr_bool(1), "TRUE");
    EXPECT_STREQ(pr_bool(-1), "TRUE");
}

}  // namespace
