#pragma once
// One stored value: null, a Boolean, a number (a double; NaN allowed), a text, or a list of values.
// Plain value type: copies are deep, and whoever holds a Value owns it.

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace keyhole {

class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array };
  using Array = std::vector<Value>;

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) : v_(b) {}
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Value(T n) : v_(static_cast<double>(n)) {}
  Value(double d) : v_(d) {}
  Value(const char* s);  // a null pointer makes a null value
  Value(std::string s) : v_(std::move(s)) {}
  Value(Array a) : v_(std::move(a)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }

  // Each accessor gives the value when it is of that kind, else the fallback (or an empty one).
  bool asBool(bool fallback = false) const;
  double asNumber(double fallback = 0.0) const;
  const std::string& asString() const;
  const Array& asArray() const;
  // The list itself, for changing elements in place; null when this is not a list.
  Array* mutableArray();

  // A readable one-line form (JSON-like, with nan/inf spelled out) for messages and test output.
  std::string debugString() const;

  // Same stored value: NaN equals NaN and -0 differs from +0, so a round trip that loses either
  // shows up. Lists compare element by element.
  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, double, std::string, Array> v_;
};

// Lets test frameworks print a Value.
void PrintTo(const Value& v, std::ostream* os);
std::ostream& operator<<(std::ostream& os, const Value& v);

const char* kindName(Value::Kind kind);

// Appends the shortest text that reads back as exactly `d`, with "nan", "inf" and "-inf" spelled
// out: the number form of both the store file and debugString.
void appendNumberText(std::string& out, double d);

}  // namespace keyhole
