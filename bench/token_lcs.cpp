// bench/token_lcs.cpp: how many tokens of one preprocessed C text another
// gives, in order.
//
//   token_lcs A B          prints "same a b": the length of the longest
//                          common subsequence of the tokens of A and B, and
//                          the token counts of A and B
//   token_lcs -t FILE      prints the tokens of FILE, one a line
//
// Lines that begin with "# " (line markers) are left out, and carriage
// returns and 0x1A bytes are dropped.  A token is a name, a preprocessing
// number, a character constant or a string literal, a punctuator by the
// longest match, or any other byte that is not white space.
//
// The common subsequence comes from the edit distance D (insertions and
// deletions only) by the greedy forward search in the diagonals, which takes
// O((N + M) D) time and O(N + M) space: LCS = (N + M - D) / 2.  Equal heads
// and tails are passed first, so files that agree but for a few places cost
// little more than reading them.  A distance beyond MAX_D gives up and
// prints the tokens the heads and tails share, a lower bound, marked with a
// '>' after the counts.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr long MAX_D = 200000;

std::string read_file(const char* name) {
    std::string s;
    FILE* f = std::fopen(name, "rb");
    if (f == nullptr) return s;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    std::string out;
    out.reserve(s.size());
    bool bol = true;
    for (size_t i = 0; i < s.size(); i++) {
        if (bol && s[i] == '#' && i + 1 < s.size() && s[i + 1] == ' ') {
            while (i < s.size() && s[i] != '\n') i++;
            out += '\n';
            continue;
        }
        char c = s[i];
        if (c == '\r' || c == '\x1a') continue;
        out += c;
        bol = c == '\n';
    }
    return out;
}

bool name_start(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$'; }
bool name_byte(unsigned char c) { return name_start(c) || (c >= '0' && c <= '9'); }
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

const char* const puncts[] = {">>=", "<<=", "...", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=",
                              "&&",  "||",  "*=",  "/=", "%=", "+=", "-=", "&=", "^=", "|=", "##", nullptr};

std::vector<std::string> tokens(const std::string& s) {
    std::vector<std::string> out;
    size_t n = s.size(), i = 0;
    auto at = [&](size_t k) -> unsigned char { return k < n ? static_cast<unsigned char>(s[k]) : 0; };
    while (i < n) {
        unsigned char c = at(i);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f') {
            i++;
            continue;
        }
        size_t j = i + 1;
        if (name_start(c)) {
            while (j < n && name_byte(at(j))) j++;
        } else if (digit(c) || (c == '.' && digit(at(i + 1)))) {
            j = c == '.' ? i + 2 : i + 1;
            while (j < n) {
                unsigned char d = at(j);
                if ((d == 'e' || d == 'E' || d == 'p' || d == 'P') && (at(j + 1) == '+' || at(j + 1) == '-'))
                    j += 2;
                else if (name_byte(d) || d == '.')
                    j++;
                else
                    break;
            }
        } else if (c == '\'' || c == '"') {
            size_t k = i + 1;
            while (k < n && at(k) != c && at(k) != '\n') k += at(k) == '\\' && k + 1 < n && at(k + 1) != '\n' ? 2 : 1;
            if (k < n && at(k) == c) j = k + 1;
        } else {
            for (int p = 0; puncts[p] != nullptr; p++) {
                size_t len = std::strlen(puncts[p]);
                if (s.compare(i, len, puncts[p]) == 0) {
                    j = i + len;
                    break;
                }
            }
        }
        out.emplace_back(s, i, j - i);
        i = j;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "-t") == 0) {
        for (const std::string& t : tokens(read_file(argv[2]))) std::printf("%s\n", t.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: token_lcs A B | token_lcs -t FILE\n");
        return 2;
    }
    std::vector<std::string> ta = tokens(read_file(argv[1])), tb = tokens(read_file(argv[2]));
    // Tokens as numbers, so that a comparison is one integer's.
    std::unordered_map<std::string, int32_t> ids;
    auto number = [&](const std::vector<std::string>& t) {
        std::vector<int32_t> v(t.size());
        for (size_t i = 0; i < t.size(); i++) v[i] = ids.emplace(t[i], static_cast<int32_t>(ids.size())).first->second;
        return v;
    };
    std::vector<int32_t> a = number(ta), b = number(tb);
    long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
    long head = 0;
    while (head < n && head < m && a[head] == b[head]) head++;
    long tail = 0;
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) tail++;
    const int32_t* x = a.data() + head;
    const int32_t* y = b.data() + head;
    long N = n - head - tail, M = m - head - tail;
    long same = -1;
    if (N == 0 || M == 0) {
        same = 0;
    } else {
        long max_d = N + M < MAX_D ? N + M : MAX_D;
        std::vector<long> v(2 * static_cast<size_t>(max_d) + 3, 0);
        long off = max_d + 1;
        for (long d = 0; d <= max_d && same < 0; d++) {
            for (long k = -d; k <= d; k += 2) {
                long px;
                if (k == -d || (k != d && v[off + k - 1] < v[off + k + 1]))
                    px = v[off + k + 1];
                else
                    px = v[off + k - 1] + 1;
                long py = px - k;
                while (px < N && py < M && x[px] == y[py]) {
                    px++;
                    py++;
                }
                v[off + k] = px;
                if (px >= N && py >= M) {
                    same = (N + M - d) / 2;
                    break;
                }
            }
        }
    }
    if (same < 0)
        std::printf("%ld %ld %ld >\n", head + tail, n, m);
    else
        std::printf("%ld %ld %ld\n", head + tail + same, n, m);
    return 0;
}
