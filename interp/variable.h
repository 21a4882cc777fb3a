#pragma once
// Typed workspace values and the records of the variable table.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "interp/matrix.h"

namespace vorlan {

// Index into VARIABLE_TYPE_NAMES. Only int, double, string and matrix variables are made.
enum class VariableType : std::int32_t { INT = 0, FLOAT = 1, DOUBLE = 2, STRING = 3, BOOL = 4, MATRIX = 5 };

inline constexpr const char* VARIABLE_TYPE_NAMES[] = {"int", "float", "double", "string", "bool", "matrix"};

// A named typed value. The constructor makes the zero value of T (0, 0.0, "", or the
// 1 x 1 matrix "0"), the type name "int" and the name "default"; the creator then sets the
// proper type name.
template <typename T>
class Variable {
public:
    Variable() : m_value(std::make_unique<T>()) {}
    virtual ~Variable() = default;
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    std::string getType() const { return m_type; }
    std::string getName() const { return m_name; }
    std::string getValueComputed() const { return m_valueComputed; }
    void setType(std::string type) { m_type = std::move(type); }
    void setName(std::string name) { m_name = std::move(name); }
    void setValueComputed(std::string text) { m_valueComputed = std::move(text); }

    // The held text of a string variable.
    std::string getValue() const
        requires std::is_same_v<T, std::string>
    {
        return *m_value;
    }
    void setValue(std::string text)
        requires std::is_same_v<T, std::string>
    {
        *m_value = std::move(text);
    }

    // The owned value, written directly by the creator of int, double and matrix variables.
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }

    // The value just built and shown by a matrix assignment or `det` of a literal; not owned.
    T* shownValue = nullptr;

private:
    std::string m_type = "int";
    std::string m_name = "default";
    std::unique_ptr<T> m_value;
    std::string m_valueComputed;
};

// One entry of the variable table. The slot of `typeTag` holds the value object; the
// others are empty. A copy of a record refers to the same value object, and the object
// lives as long as a record refers to it, so erasing the record from the table frees it.
struct VariableRecord {
    std::string typeName;
    std::string name;
    // The text that stands for the variable in expressions.
    std::string valueText;
    // The computed value, where the creator keeps one (string and matrix variables).
    std::string computedText;
    VariableType typeTag = VariableType::INT;
    std::shared_ptr<Variable<int>> intVar;
    std::shared_ptr<Variable<float>> floatVar;
    std::shared_ptr<Variable<double>> doubleVar;
    std::shared_ptr<Variable<std::string>> stringVar;
    std::shared_ptr<Variable<bool>> boolVar;
    std::shared_ptr<Variable<Matrix>> matrixVar;

    // The address of the value object of its tag (null when there is none); ":list" and
    // ":clear" show it and `getValueFromMemAddr` looks variables up by it.
    const void* valueAddress() const;
    // Drops the value object of its tag.
    void releaseValue();
};

// The variables in definition order; lookups take the first record of a name.
using VariableTable = std::vector<VariableRecord>;

}  // namespace vorlan
