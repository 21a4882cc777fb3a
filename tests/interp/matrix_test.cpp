// Matrix literals, display and determinants.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "interp/headless_window.h"
#include "interp/matrix.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// Rows as one text: elements joined by ",", rows by ";".
std::string rowsText(const MatrixRows& rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += ';';
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            text += (j > 0 ? "," : "") + rows[i][j];
    }
    return text;
}

struct LineCase {
    const char* input;
    int code;
    const char* name;
    const char* value;
    std::vector<std::string> statements;
    const char* rows;
    int rowCount;
    int colCount;
};

TEST(ParseMatrixLine, EveryInputForm)
{
    const LineCase cases[] = {
        {"A=[1,2,3;4,5,6;7,8,9]", 2, "A", "[1,2,3;4,5,6;7,8,9]", {"A=[1,2,3;4,5,6;7,8,9]"}, "1,2,3;4,5,6;7,8,9", 3, 3},
        {"A=[1 2;3 4]", 2, "A", "[1 2;3 4]", {"A=[1 2;3 4]"}, "1,2;3,4", 2, 2},
        {"A=[1   2 ;  3 4 ]", 2, "A", "[1 2;3 4]", {"A=[1 2;3 4]"}, "1,2;3,4", 2, 2},
        {"A=[1, 2;3 4]", 2, "A", "[1,2;3,4]", {"A=[1,2;3,4]"}, "1,2;3,4", 2, 2},
        {"A=[1,2;3]", 2, "A", "[1,2;3]", {"A=[1,2;3]"}, "1,2;3", 2, 2},
        {"A=[1,2;]", 2, "A", "[1,2;]", {"A=[1,2;]"}, "1,2;", 2, 2},
        {"A=[1,,2]", 2, "A", "[1,0,2]", {"A=[1,0,2]"}, "1,0,2", 1, 3},
        {"A=[,1]", 2, "A", "[,1]", {"A=[,1]"}, "1", 1, 1},
        {"A=[1,;2]", 2, "A", "[1,0;2]", {"A=[1,0;2]"}, "1,0;2", 2, 2},
        {"A=[1;;2]", 2, "A", "[1;2]", {"A=[1;2]"}, "1;2", 2, 1},
        {"A=[]", 2, "A", "[]", {"A=[]"}, "", 1, 0},
        {" B1 =[1/2,x]", 2, "B1", "[1/2,x]", {"B1=[1/2,x]"}, "1/2,x", 1, 2},
        // line breaks inside the literal join like a separator, never start a row
        {"A=[1,2\r\n3,4]", 2, "A", "[1,2,3,4]", {"A=[1,2,3,4]"}, "1,2,3,4", 1, 4},
        {"A=[1,2,\r\n;3,4]", 2, "A", "[1,2;3,4]", {"A=[1,2;3,4]"}, "1,2;3,4", 2, 2},
        {"A=[1 2\r\n3 4]", 2, "A", "[1 2 3 4]", {"A=[1 2 3 4]"}, "1,2,3,4", 1, 4},
        {"A=[1,2;3,4]\r\n", 2, "A", "[1,2;3,4]", {"A=[1,2;3,4]"}, "1,2;3,4", 2, 2},
        // plain statements and assignments
        {"x", 0, "", "x", {"x"}, "", 0, 0},
        {"12", 0, "", "12", {"12"}, "", 0, 0},
        {"-a", 0, "", "-a", {"-a"}, "", 0, 0},
        {"\r\n", 0, "", "", {}, "", 0, 0},
        {"", 0, "", "", {}, "", 0, 0},
        {"123", 0, "", "123", {"123"}, "", 0, 0},
        {"  1+2  ", 0, "", "1+2", {"1+2"}, "", 0, 0},
        {"1+2\r\n", 0, "", "1+2", {"1+2"}, "", 0, 0},
        {"a=1", 1, "a", "1", {"a=1"}, "", 0, 0},
        {"A = [1,2]", 1, "A", " [1,2]", {"A = [1,2]"}, "", 0, 0},
        {"solve(x^2==4,x,0,9)", 255, "", "solve(x^2==4,x,0,9)", {"solve(x^2==4,x,0,9)"}, "", 0, 0},
        {"2a=[1]", 255, "", "2a=[1]", {"2a=[1]"}, "", 0, 0},
        {"=[1,2]", 255, "", "=[1,2]", {"=[1,2]"}, "", 0, 0},
        // Something after the literal's "]": the statement goes on whole, for the assignment
        // to refuse, and no rows are read.
        {"D=[1,2;3,4]+1", 1, "D", "[1,2;3,4]+1", {"D=[1,2;3,4]+1"}, "", 0, 0},
        {"H=[1 2;3 4]*[2 0;0 2]", 1, "H", "[1 2;3 4]*[2 0;0 2]", {"H=[1 2;3 4]*[2 0;0 2]"}, "", 0, 0},
    };
    HeadlessWindow window;
    for (const LineCase& c : cases) {
        window.matrixRows() = {{"stale"}};
        std::string name = "stale";
        std::string value = "stale";
        std::int32_t rowCount = -5;
        std::int32_t colCount = -5;
        EXPECT_EQ(parseMatrixLine(window, c.input, name, value, rowCount, colCount), c.code) << c.input;
        EXPECT_EQ(name, c.name) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(window.statements(), c.statements) << c.input;
        EXPECT_EQ(rowsText(window.matrixRows()), c.rows) << c.input;
        EXPECT_EQ(rowCount, c.rowCount) << c.input;
        EXPECT_EQ(colCount, c.colCount) << c.input;
    }
}

TEST(ParseMatrixLine, LiteralWithoutClosingBracketEndsWithTheText)
{
    // Typed while the literal is still open: read to the end of the text, never past it.
    const struct {
        const char* input;
        const char* value;
        const char* rows;
    } cases[] = {
        {"__Matrix__=[1,2", "[1,2]", "1,2"},
        {"A=[1 2;3", "[1 2;3]", "1,2;3"},
        {"A=[", "[]", ""},
        {"A=[1,2;", "[1,2;]", "1,2;"},
        {"A=[1,2\r\n", "[1,2]", "1,2"},
    };
    HeadlessWindow window;
    for (const auto& c : cases) {
        std::string name;
        std::string value;
        std::int32_t rowCount = 0;
        std::int32_t colCount = 0;
        EXPECT_EQ(parseMatrixLine(window, c.input, name, value, rowCount, colCount), 2) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(rowsText(window.matrixRows()), c.rows) << c.input;
    }
}

TEST(NormaliseMatrixRow, CommaStyle)
{
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"A=[1, 2;3 4]", "A=[1,2;3,4]"}, {"A=[1,,2]", "A=[1,0,2]"}, {"A=[1,;2]", "A=[1,0;2]"},
        {",1,2", "1,2"},                 {";1", ";1"},              {"[ 1 , 2 ]", "[1,2]"},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        normaliseMatrixRow(c.input, ',', out);
        EXPECT_EQ(out, c.output) << c.input;
    }
}

// Reads a literal as the interpreter does and builds the matrix.
Matrix readMatrix(const std::string& literal)
{
    HeadlessWindow window;
    std::string name;
    std::string value;
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;
    EXPECT_EQ(parseMatrixLine(window, "__Matrix__=" + literal, name, value, rowCount, colCount), 2) << literal;
    return Matrix(window.matrixRows(), rowCount, colCount);
}

std::string shown(const Matrix& m)
{
    std::ostringstream out;
    m.disp(out);
    return out.str();
}

// Sets the module-wide mode for one test and restores it.
class ModeFlag {
public:
    explicit ModeFlag(int mode) : m_saved(matrixModeFlag) { matrixModeFlag = mode; }
    ~ModeFlag() { matrixModeFlag = m_saved; }

private:
    int m_saved;
};

TEST(Matrix, BuildAndDisplay)
{
    const Matrix fresh;
    EXPECT_EQ(fresh.rows, 1);
    EXPECT_EQ(fresh.count, 1);
    EXPECT_EQ(fresh.state, 0);
    EXPECT_EQ(shown(fresh), "0 \n");

    const Matrix a = readMatrix("[1 2;3 4]");
    EXPECT_EQ(shown(a), "1 2 \n3 4 \n");
    EXPECT_EQ(shown(readMatrix("[1,2;3]")), "1 2 \n3 0 \n");
    EXPECT_EQ(shown(readMatrix("[1,2;]")), "1 2 \n0 0 \n");
    EXPECT_EQ(shown(readMatrix("[1,;2]")), "1 0 \n2 0 \n");

    Matrix empty = readMatrix("[]");
    EXPECT_EQ(empty.rows, 1);
    EXPECT_EQ(empty.cols, 0);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.state, -1);
    EXPECT_TRUE(empty.elements.empty());
    EXPECT_EQ(shown(empty), "error> This matrix is empty.\n");

    Matrix b = readMatrix("[5,6]");
    b = a;
    EXPECT_EQ(shown(b), "1 2 \n3 4 \n");
    b.clear();
    EXPECT_EQ(b.rows, 0);
    EXPECT_EQ(b.state, -1);
    EXPECT_EQ(shown(b), "error> This matrix is empty.\n");
    b = b;  // self-assignment changes nothing
    EXPECT_EQ(b.state, -1);
}

TEST(Matrix, TooManyElementsBuildNothing)
{
    EXPECT_FALSE(matrixTooLarge(1000, 1000));
    EXPECT_TRUE(matrixTooLarge(1001, 1000));
    EXPECT_TRUE(matrixTooLarge(100000, 100000));  // the product overflows 32 bits
    const Matrix huge({{"1"}}, 100000, 100000);
    EXPECT_EQ(huge.count, 0);
    EXPECT_EQ(huge.state, -1);
    EXPECT_TRUE(huge.elements.empty());
}

struct DetCase {
    int mode;
    const char* literal;
    const char* determinant;
};

TEST(Matrix, DeterminantsByMode)
{
    const DetCase cases[] = {
        {0, "[1,2,3;4,5,6;7,8,9]", "0"},
        {0, "[1 2;3 4]", "-2"},
        {0, "[1,2;3]", "-6"},
        {0, "[0.5,1;1,1]", "-0.5"},
        {0, "[7]", "7"},
        {0, "[007]", "007"},  // a 1 x 1 element is given back as stored
        {0, "[0,1;1,0]", "-1"},
        {0, "[0,0;0,5]", "0"},
        {0, "[2,0,0;0,3,0;0,0,4]", "24"},
        {0, "[1,1;1,4]", "3"},
        // a quotient that does not end is rounded half up at 8 places
        {0, "[2,1;1,2]", "3"},
        {0, "[3,1;1,1/3]", "0"},
        {0, "[1/3,0;0,1]", "0.33333333"},
        {0, "[2/3,0;0,1]", "0.66666667"},
        {0, "[-2/3,0;0,1]", "-0.66666667"},
        {0, "[1/1000000000,0;0,1]", "0.00000000"},  // rounding keeps the places, as the division does
        {0, "[-1/1000000000,0;0,1]", "0.00000000"},  // and drops the sign of a value rounded to zero
        {0, "[0.999999999,0;0,1]", "1.00000000"},
        // the Hilbert matrices: exact to the last place (rounding inner minors loses it)
        {0, "[1,1/2,1/3;1/2,1/3,1/4;1/3,1/4,1/5]", "0.00046296"},
        {0, "[1,1/2,1/3,1/4;1/2,1/3,1/4,1/5;1/3,1/4,1/5,1/6;1/4,1/5,1/6,1/7]", "0.00000017"},
        {1, "[1,1/2,1/3;1/2,1/3,1/4;1/3,1/4,1/5]", "1|2160"},
        {1, "[1 2;3 4]", "-2"},
        {1, "[0.5,1;1,1]", "-1|2"},
        {1, "[-0.5,1;1,1]", "-3|2"},
        {1, "[7]", "7|1"},
        {1, "[-2.5]", "-(5|2)"},
        {1, "[1|3,1;0,3]", "1"},
        // elements that are expressions count with their exact value
        {0, "[2^3,1;1,1]", "7"},
        {1, "[2^3,1;1,1]", "7"},
        {0, "[1/3+1,0;0,3]", "4"},
        // elements that are no numbers are combined as the fraction arithmetic combines texts
        {0, "[a,b;c,d]", "a*d-c*b"},
        // roots and fractional powers have their decimals in numerical mode, with guard
        // places: the 8 places are those of the true value
        {0, "[4^0.5,1;1,1]", "1"},
        {0, "[2^0.5,0;0,1]", "1.41421356"},
        {0, "[2^0.5,0;0,2^0.5]", "2.00000000"},
        {0, "[8^(1/3),2^0.5;2^0.5,1]", "0.00000000"},  // rounded, and without a sign
        // a quotient by zero has no fraction: every mode gives numerical mode's text
        {0, "[1/0,0;0,1]", "Inf"},
        {1, "[1/0,0;0,1]", "Inf"},
        {2, "[1/0,0;0,1]", "Inf"},
        {1, "[1,2;3,1/0]", "Inf-6"},
        // the polynomial mode computes exactly as the fraction mode does
        {2, "[1 2;3 4]", "-2"},
        {2, "[0.5,1;1,1]", "-1|2"},
    };
    for (const DetCase& c : cases) {
        ModeFlag flag(c.mode);
        Matrix m = readMatrix(c.literal);
        EXPECT_EQ(m.det(), c.determinant) << c.mode << " " << c.literal;
    }
}

TEST(Matrix, SymbolicDeterminantsHaveAnOrderLimit)
{
    // Elements that are no numbers are expanded term by term (n! terms): refused beyond
    // the limit, while a numeric matrix of the same order is computed.
    auto identity = [](int n, const std::string& corner) {
        std::string literal = "[";
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (j > 0)
                    literal += ',';
                literal += i == j ? (i == 0 ? corner : std::string("1")) : std::string("0");
            }
            literal += i + 1 < n ? ";" : "]";
        }
        return literal;
    };
    ModeFlag flag(0);
    Matrix symbolic = readMatrix(identity(MAX_SYMBOLIC_DETERMINANT_ORDER + 1, "x"));
    EXPECT_EQ(symbolic.det(), DETERMINANT_TOO_LARGE_TEXT);
    Matrix numeric = readMatrix(identity(MAX_SYMBOLIC_DETERMINANT_ORDER + 1, "5"));
    EXPECT_EQ(numeric.det(), "5");
    Matrix small = readMatrix(identity(3, "x"));
    EXPECT_NE(small.det(), DETERMINANT_TOO_LARGE_TEXT);
}

// Numerical mode takes each different root's decimal before the determinant: a matrix of
// up to 150 x 150 different roots is computed, a larger one refused once its roots pass
// that count, before any determinant work.
TEST(Matrix, DecimalDeterminantsOfRootsHaveACountLimit)
{
    auto roots = [](int n, int first) {
        std::vector<std::string> elements;
        for (int k = 0; k < n * n; ++k)
            elements.push_back(std::to_string(first + k) + "^0.5");
        return elements;
    };
    ModeFlag flag(0);
    // sqrt(2..3) on the diagonal of an identity-like 2 x 2 needs no limit.
    EXPECT_EQ(determinant(2, {"2^0.5", "0", "0", "3^0.5"}), "2.44948974");
    // 150 x 150 roots of 2..22501: rows of neighbouring roots, a tiny determinant.
    EXPECT_NE(determinant(150, roots(150, 2)), DETERMINANT_TOO_LONG_TEXT);
    EXPECT_EQ(determinant(151, roots(151, 2)), DETERMINANT_TOO_LONG_TEXT);
    // One root repeated counts once.
    EXPECT_EQ(determinant(160, std::vector<std::string>(160 * 160, "2^0.5")), "0");
}

// The decimals of roots get the places that the sizes of the rows ask for; where Hadamard's
// bound asks for more than a determinant may take, the decimals to fewer places tell the
// error: a nearly singular matrix needs few places, a matrix of unrelated roots as many as
// its determinant has digits, more than a desktop computes.
TEST(Matrix, DecimalDeterminantsOfRootsGetThePlacesTheirDigitsNeed)
{
    ModeFlag flag(0);
    // sqrt(2) * 10^24 to 8 places, and a root below the first decimals times 10^48.
    EXPECT_EQ(determinant(2, {"2^0.5", "0", "0", "1000000000000000000000000"}), "1414213562373095048801688.72420970");
    EXPECT_EQ(determinant(2, {"0." + std::string(69, '0') + "2^0.5", "0", "0", "1" + std::string(48, '0')}),
              "14142135623730.95048802");
    auto roots = [](int n, auto radicand) {
        std::vector<std::string> elements;
        for (int k = 0; k < n * n; ++k)
            elements.push_back(std::to_string(radicand(k)) + "^0.5");
        return elements;
    };
    EXPECT_EQ(determinant(150, roots(150, [](int k) { return 2 + k; })), "0.00000000");
    EXPECT_EQ(determinant(150, roots(150, [](int k) { return 2 + (k * 7919L) % 1000003; })), DETERMINANT_TOO_LONG_TEXT);
}

TEST(Matrix, DeterminantOfNonSquareMatrixIsNaN)
{
    ModeFlag flag(0);
    for (const char* literal : {"[1,2,3;4,5,6]", "[]"}) {
        std::ostringstream console;
        const CoreOutRedirect redirect(console);
        Matrix m = readMatrix(literal);
        EXPECT_EQ(m.det(), "NaN") << literal;
        EXPECT_EQ(console.str(), "不是方阵, 这里无法计算行列式.\n") << literal;
    }
}

TEST(Matrix, FractionModeKeepsConvertedElements)
{
    ModeFlag flag(1);
    Matrix m = readMatrix("[0.5,2;-1.25,3/4]");
    EXPECT_EQ(m.det(), "23|8");
    EXPECT_EQ(m.elements, (std::vector<std::string>{"1|2", "2|1", "-(5|4)", "3|4"}));
}

// A 12 x 12 matrix of 20-digit numbers whose determinant is known: L*U with L unit lower
// triangular and U upper triangular has the product of U's diagonal as its determinant.
TEST(Matrix, LargeDeterminantIsExact)
{
    constexpr int N = 12;
    std::vector<std::vector<std::string>> lower(N, std::vector<std::string>(N, "0"));
    std::vector<std::vector<std::string>> upper(N, std::vector<std::string>(N, "0"));
    auto digits = [] { return test::randomDigits(1) + test::randomDigits(19, true); };
    for (int i = 0; i < N; ++i) {
        lower[i][i] = "1";
        for (int j = 0; j < i; ++j)
            lower[i][j] = digits();
        for (int j = i; j < N; ++j)
            upper[i][j] = digits();
    }
    // Products with a schoolbook on digit texts, so the check does not share the code under test.
    auto mul = [](const std::string& a, const std::string& b) {
        std::vector<int> r(a.size() + b.size(), 0);
        for (std::size_t i = a.size(); i-- > 0;)
            for (std::size_t j = b.size(); j-- > 0;) {
                r[i + j + 1] += (a[i] - '0') * (b[j] - '0');
                r[i + j] += r[i + j + 1] / 10;
                r[i + j + 1] %= 10;
            }
        std::string s;
        for (int d : r)
            if (!(s.empty() && d == 0))
                s += static_cast<char>('0' + d);
        return s.empty() ? std::string("0") : s;
    };
    auto add = [](const std::string& a, const std::string& b) {
        std::string r;
        int carry = 0;
        for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry; ++k) {
            int d = carry;
            if (k < a.size()) d += a[a.size() - 1 - k] - '0';
            if (k < b.size()) d += b[b.size() - 1 - k] - '0';
            r.insert(r.begin(), static_cast<char>('0' + d % 10));
            carry = d / 10;
        }
        return r;
    };
    std::string literal = "[";
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            std::string sum = "0";
            for (int k = 0; k <= std::min(i, j); ++k)
                sum = add(sum, mul(lower[i][k], upper[k][j]));
            literal += sum + (j + 1 < N ? "," : "");
        }
        literal += i + 1 < N ? ";" : "]";
    }
    std::string expected = "1";
    for (int i = 0; i < N; ++i)
        expected = mul(expected, upper[i][i]);

    for (int mode : {0, 1}) {
        ModeFlag flag(mode);
        Matrix m = readMatrix(literal);
        EXPECT_EQ(m.det(), expected) << "mode " << mode;
    }
}

}  // namespace
}  // namespace vorlan
