#pragma once
// The matrix value of the workspace and the reading of matrix literals such as
// "A=[1,2;3,4]" or "A=[1 2;3 4]".
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "interp/window_services.h"

namespace vorlan {

// The calculating mode (0 numerical, 1 fraction, 2 polynomial) of the engine that built the
// last matrix; the interpreter stores it just before it shows a new matrix, and `det` and
// `determinant` compute in it.
extern std::int32_t matrixModeFlag;

// The most elements a matrix may hold (rows times columns of a literal). A larger literal
// builds the empty matrix; the interpreter says so with MATRIX_TOO_LARGE_TEXT.
inline constexpr std::size_t MAX_MATRIX_ELEMENTS = 1'000'000;
inline constexpr const char* MATRIX_TOO_LARGE_TEXT =
    "The matrix would have more than 1000000 elements; it is too large to build.";
// True when a literal of that shape is refused.
bool matrixTooLarge(std::int32_t rowCount, std::int32_t colCount);

inline constexpr const char* RAGGED_MATRIX_TEXT =
    "The rows of the matrix have different numbers of elements; it has no determinant.";
inline constexpr const char* INVALID_ELEMENT_TEXT_START = "The element `";
inline constexpr const char* INVALID_ELEMENT_TEXT_END = "` of the matrix is not a valid expression.";
// A determinant of integers (after each row is scaled by the common denominator of its
// elements) is refused when its multimodular computation would take more than a few seconds.
inline constexpr const char* DETERMINANT_TOO_LONG_TEXT =
    "The determinant of a matrix this large with elements this long is too large to compute.";

// The largest order of a determinant of elements that are no numbers: such a determinant
// is expanded term by term, which costs n! operations.
inline constexpr std::int32_t MAX_SYMBOLIC_DETERMINANT_ORDER = 7;
inline constexpr const char* DETERMINANT_TOO_LARGE_TEXT =
    "The determinant of a matrix of more than 7 rows whose elements are not all numbers is too large to compute.";

class Matrix {
public:
    // The value of a fresh matrix variable: 1 x 1 holding "0".
    Matrix();
    // r x c elements "0", overwritten by the given rows (no row longer than c, at most r
    // rows). With r*c = 0 the matrix has no elements and its state is -1.
    Matrix(const MatrixRows& givenRows, std::int32_t r, std::int32_t c);
    Matrix(const Matrix&) = default;
    // Copies the shape and the elements; the own `state` stays.
    Matrix& operator=(const Matrix& other);

    // Frees the elements of a matrix that has any: 0 x 0, state -1.
    void clear();
    // Each element followed by a blank, a line end after every row;
    // "error> This matrix is empty.\n" without elements.
    void disp(std::ostream& out) const;
    // The determinant in the mode of `matrixModeFlag` (in the fraction mode the elements
    // are first converted to fraction texts in place); "NaN" with a message on the core's
    // standard output for a matrix that is not square.
    std::string det();

    std::int32_t rows = 1;
    std::int32_t cols = 1;
    std::int32_t count = 1;
    std::int32_t state = 0;
    // Row-major: row i, column j at i*cols + j.
    std::vector<std::string> elements{"0"};
};

// The determinant of the n x n elements (row-major) in the mode of `matrixModeFlag`:
// exact, as a reduced fraction text in the fraction and polynomial modes, and as a decimal
// to 8 places in the numerical mode. A 1 x 1 element is given back as stored.
std::string determinant(std::int32_t n, const std::vector<std::string>& elements);

// Reads one input text. Fills the window's `statements` (and `matrixRows` for a literal)
// and answers 0 (no "=", or an empty input or a lone line break), 1 (name=value),
// 2 (name=[literal]: `value` is the rewritten literal, `rowCount`/`colCount` its shape) or
// 255 (any other text with "=").
int parseMatrixLine(WindowServices& window, const std::string& input, std::string& name, std::string& value,
                    std::int32_t& rowCount, std::int32_t& colCount);

// The comma-style rewrite of a literal: blanks between elements become `separator`, an
// empty element between two commas or before ";" becomes "0", other blanks go.
void normaliseMatrixRow(const std::string& text, char separator, std::string& out);

}  // namespace vorlan
