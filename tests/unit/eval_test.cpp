// Unit tests of the #if evaluator: every binary operator over a grid of
// 32-bit values against a model of the arithmetic, the grouping of every
// pair of operators, and the limits of the two stacks.
//
// The expressions are lines of a file opened as the main input; eval reads
// one from ch to the newline, as it does on an #if line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "directives/directives.h"
#include "driver/driver.h"
#include "scan/scan.h"
#include "sys/sys.h"

// The option flags are defined beside main, which the tests do not link; the
// scanner reads them with their defaults.
int16_t keep_flag;
int16_t nest_flag;
int16_t slc_flag = 1;

namespace {

// The text of a value as a constant expression, in parentheses.
std::string text_of(int32_t v) {
    if (v == INT32_MIN) return "(-2147483647 - 1)";
    if (v < 0) return "(-" + std::to_string(-static_cast<int64_t>(v)) + ")";
    return "(" + std::to_string(v) + ")";
}

// What each operator must give: 32-bit two's complement without overflow;
// division and remainder by 0 give 0, the most negative value divided by -1
// gives itself; a shift takes the low 8 bits of its count, and shifts out
// every bit from 32 up (right: copies of the sign).
int32_t model(const std::string& op, int32_t a, int32_t b) {
    const uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    const uint32_t n = ub & 0xFF;
    if (op == "+") return static_cast<int32_t>(ua + ub);
    if (op == "-") return static_cast<int32_t>(ua - ub);
    if (op == "*") return static_cast<int32_t>(ua * ub);
    if (op == "/") return b == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(a) / b);
    if (op == "%") return b == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(a) % b);
    if (op == "<<") return n >= 32 ? 0 : static_cast<int32_t>(ua << n);
    if (op == ">>") return n >= 32 ? (a < 0 ? -1 : 0) : static_cast<int32_t>(static_cast<int64_t>(a) >> n);
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "&") return a & b;
    if (op == "^") return a ^ b;
    if (op == "|") return a | b;
    if (op == "&&") return a != 0 && b != 0;
    if (op == "||") return a != 0 || b != 0;
    ADD_FAILURE() << "no model for " << op;
    return 0;
}

// The binary operators with their precedence; the higher binds tighter.
struct binary_op {
    const char* text;
    int level;
};
const binary_op binary_ops[] = {
    {"*", 13}, {"/", 13},  {"%", 13},  {"+", 12}, {"-", 12}, {"<<", 11}, {">>", 11},
    {"<", 10}, {"<=", 10}, {">", 10},  {">=", 10}, {"==", 9}, {"!=", 9},  {"&", 8},
    {"^", 7},  {"|", 6},   {"&&", 5},  {"||", 4},
};

class Eval : public ::testing::Test {
  protected:
    void TearDown() override {
        while (t_inlevel >= 0) sysiclose();
    }

    // Evaluates each expression, one a line, and checks its value against
    // want (what names it); returns the console text, where no diagnostics
    // are expected.
    std::string eval_lines(const std::vector<std::string>& exprs, const std::vector<int32_t>& want,
                           const std::vector<std::string>& what) {
        std::string text;
        for (const std::string& e : exprs) text += e + "\n";
        std::string path = testing::TempDir() + "vorn_eval_XXXXXX";
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        int fd = mkstemp(name.data());
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
        EXPECT_EQ(sysopen(name.data()), 1);
        unlink(name.data());
        // The faults are reported once the console is no longer captured.
        std::vector<std::string> faults;
        testing::internal::CaptureStdout();
        for (size_t i = 0; i < exprs.size(); i++) {
            int32_t v = eval();
            if (v != want[i] || token != NULL_TOK || ch != '\n')
                faults.push_back(what[i] + ": " + std::to_string(v) + ", expected " +
                                 std::to_string(want[i]) + "   [" + exprs[i] + "]");
            while (ch != '\n' && ch != END_FILE) sysnext();
            sysnext();
        }
        sysiclose();
        std::string console = testing::internal::GetCapturedStdout();
        for (size_t i = 0; i < faults.size() && i < 40; i++) ADD_FAILURE() << faults[i];
        EXPECT_EQ(faults.size(), 0u);
        return console;
    }
};

TEST_F(Eval, EveryOperatorOverA32BitGrid) {
    const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -65536, -7, -2, -1, 0,
                              1,         2,             7,      31, 32, 65536, INT32_MAX};
    std::vector<std::string> exprs, what;
    std::vector<int32_t> want;
    for (const binary_op& op : binary_ops)
        for (int32_t a : values)
            for (int32_t b : values) {
                exprs.push_back(text_of(a) + " " + op.text + " " + text_of(b));
                want.push_back(model(op.text, a, b));
                what.push_back(std::to_string(a) + " " + op.text + " " + std::to_string(b));
            }
    for (int32_t a : values) {
        const uint32_t ua = static_cast<uint32_t>(a);
        const std::pair<const char*, int32_t> unary[] = {
            {"-", static_cast<int32_t>(0u - ua)}, {"+", a}, {"~", ~a}, {"!", a == 0}, {"- -", a}};
        for (const auto& u : unary) {
            exprs.push_back(std::string(u.first) + " " + text_of(a));
            want.push_back(u.second);
            what.push_back(std::string(u.first) + " " + std::to_string(a));
        }
    }
    EXPECT_EQ(eval_lines(exprs, want, what), "");
}

TEST_F(Eval, OperatorsGroupByTheirPrecedence) {
    // a op1 b op2 c groups to the left unless op2 binds tighter.  Two sets
    // of operands, since for some pairs one set gives the same value both
    // ways.
    const int32_t operands[][3] = {{7, 3, 2}, {-5, 2, 1}};
    std::vector<std::string> exprs, what;
    std::vector<int32_t> want;
    for (const auto& abc : operands)
        for (const binary_op& o1 : binary_ops)
            for (const binary_op& o2 : binary_ops) {
                int32_t a = abc[0], b = abc[1], c = abc[2];
                exprs.push_back(text_of(a) + " " + o1.text + " " + text_of(b) + " " + o2.text + " " +
                                text_of(c));
                want.push_back(o1.level >= o2.level ? model(o2.text, model(o1.text, a, b), c)
                                                    : model(o1.text, a, model(o2.text, b, c)));
                what.push_back(std::string(o1.text) + " then " + o2.text);
            }
    // Unary operators bind tighter than every binary one; every binary one
    // tighter than the conditional, which groups to the right.
    for (const binary_op& o : binary_ops) {
        exprs.push_back(std::string("- 2 ") + o.text + " 3");
        want.push_back(model(o.text, -2, 3));
        exprs.push_back(std::string("~ 2 ") + o.text + " 3");
        want.push_back(model(o.text, ~2, 3));
        exprs.push_back(std::string("! 2 ") + o.text + " 3");
        want.push_back(model(o.text, 0, 3));
        exprs.push_back(std::string("0 ") + o.text + " 1 ? 10 : 20");
        want.push_back(model(o.text, 0, 1) ? 10 : 20);
        exprs.push_back(std::string("1 ? 10 : 6 ") + o.text + " 3");
        want.push_back(10);
        exprs.push_back(std::string("0 ? 10 : 6 ") + o.text + " 3");
        want.push_back(model(o.text, 6, 3));
        for (int i = 0; i < 6; i++) what.push_back(std::string("unary or ?: with ") + o.text);
    }
    const std::pair<const char*, int32_t> conditionals[] = {
        {"1 ? 2 : 0 ? 3 : 4", 2}, {"0 ? 2 : 0 ? 3 : 4", 4}, {"0 ? 2 : 1 ? 3 : 4", 3},
        {"- ~ ! 0", 2},           {"! - ~ 0", 0},
    };
    for (const auto& k : conditionals) {
        exprs.push_back(k.first);
        want.push_back(k.second);
        what.push_back("right grouping");
    }
    EXPECT_EQ(eval_lines(exprs, want, what), "");
}

// Sends standard output to standard error, where a death test looks.
void stdout_to_stderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

using EvalDeathTest = Eval;

TEST_F(EvalDeathTest, StacksHoldTheirLimitsAndNoMore) {
    // No expression can hold more than one value above its pending binary
    // operators, so the value stack's limit is met only here.
    op_ptr = 0;
    val_ptr = 0;
    for (int i = 0; i < VAL_STACK_SIZE; i++) push_val(i);
    for (int i = 0; i < OP_STACK_SIZE; i++) push_op(PLUS_TOK);
    EXPECT_EQ(val_ptr, VAL_STACK_SIZE);
    EXPECT_EQ(op_ptr, OP_STACK_SIZE);
    EXPECT_EXIT((stdout_to_stderr(), push_val(1)), testing::ExitedWithCode(1),
                "Oh dear.  I can't go on like this...\n\nline +[0-9]+, .*: Value stack overflow\\.\n");
    EXPECT_EXIT((stdout_to_stderr(), push_op(PLUS_TOK)), testing::ExitedWithCode(1),
                "I can't go on like this.*Operator stack overflow\\.\n");
    EXPECT_EQ(pop_val(), VAL_STACK_SIZE - 1);
    // Popping an empty stack is the program's own fault.
    op_ptr = 0;
    val_ptr = 0;
    EXPECT_EXIT((stdout_to_stderr(), pop_val()), testing::ExitedWithCode(1),
                "There is something wrong with me.*Value stack underflow\\.\n");
    EXPECT_EXIT((stdout_to_stderr(), pop_op()), testing::ExitedWithCode(1),
                "There is something wrong with me.*Operator stack underflow\\.\n");
}

}  // namespace
