#pragma once
// A database value: null, whole number, decimal number or text.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace momiji::data {

class Value {
public:
    Value() = default;  // null
    Value(int v) : v_(static_cast<int64_t>(v)) {}
    Value(long v) : v_(static_cast<int64_t>(v)) {}
    Value(long long v) : v_(static_cast<int64_t>(v)) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Text as the program shows it: "" for null, whole numbers without
    // decimals, decimals with up to 15 significant digits.
    std::string toText() const;
    // Numbers as the engine converts them: text is read as a number (0 when it is none).
    int64_t toInt() const;
    double toDouble() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

    const std::variant<std::monostate, int64_t, double, std::string>& raw() const { return v_; }

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};

using Params = std::vector<Value>;

// Field types in the numbering the program's routines test (3 long, 4 single,
// 5 double, 17 byte, 202 text).
enum class FieldType : int { Integer = 3, Single = 4, Double = 5, Byte = 17, BigInt = 20, Text = 202 };

inline bool isNumericType(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Single || t == FieldType::Double ||
           t == FieldType::Byte || t == FieldType::BigInt;
}

}  // namespace momiji::data
