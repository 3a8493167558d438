/*
 * Implements the typed reads, the text form and the equality of a stored value. Reads do not
 * convert: asking for another kind yields the fallback or a shared empty object. debugString and
 * equality both branch on the kind and descend into nested lists, and numbers get special care in
 * both so that NaN and the sign of zero are kept.
 */
#include "platform/store/Value.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace keyhole {

Value::Value(const char* s) {
  // A null pointer leaves the variant in its first state, the null kind; building a std::string
  // from it would be undefined behaviour.
  if (s) v_ = std::string(s);
}

bool Value::asBool(bool fallback) const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : fallback;
}

double Value::asNumber(double fallback) const {
  const double* d = std::get_if<double>(&v_);
  return d ? *d : fallback;
}

const std::string& Value::asString() const {
  // Static, so that the returned reference stays valid after the call when the value is not a
  // string.
  static const std::string empty;
  const std::string* s = std::get_if<std::string>(&v_);
  return s ? *s : empty;
}

const Value::Array& Value::asArray() const {
  static const Array empty;
  const Array* a = std::get_if<Array>(&v_);
  return a ? *a : empty;
}

Value::Array* Value::mutableArray() { return std::get_if<Array>(&v_); }

void appendNumberText(std::string& out, double d) {
  if (std::isnan(d)) {
    out += "nan";
  } else if (std::isinf(d)) {
    out += d < 0 ? "-inf" : "inf";
  } else if (d == std::trunc(d) && std::fabs(d) < 100000 && !(d == 0 && std::signbit(d))) {
    // A whole number of at most five digits: its shortest form is its digits (a tie with the
    // exponent form goes to the digits), written without the general conversion's search.
    char buf[8];
    // The range check keeps the cast within int and the text within the buffer: -99999 takes 6 of
    // 8 characters. Negative zero is kept out because the cast would lose its sign. 100000 takes
    // the general path, which gives the shorter 1e+05.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(d));
    out.append(buf, r.ptr);
  } else {
    // Ample room: the longest shortest-form double, such as -1.7976931348623157e+308, has 24
    // characters.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest form that reads back exactly
    out.append(buf, r.ptr);
  }
}

namespace {

void appendQuoted(std::string& out, const std::string& s) {
  out += '"';
  // Read as unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not count as control
  // characters and pass through unchanged.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void appendDebug(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      out += "null";
      break;
    case Value::Kind::Bool:
      out += v.asBool() ? "true" : "false";
      break;
    case Value::Kind::Number:
      appendNumberText(out, v.asNumber());
      break;
    case Value::Kind::String:
      appendQuoted(out, v.asString());
      break;
    case Value::Kind::Array: {
      out += '[';
      bool first = true;
      for (const Value& e : v.asArray()) {
        if (!first) out += ", ";
        first = false;
        appendDebug(out, e);
      }
      out += ']';
      break;
    }
  }
}

bool sameNumber(double a, double b) {
  // Plain == calls NaN unequal even to itself, so NaN is settled before the comparison below.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // == treats +0 and -0 as equal; only the sign bit tells them apart.
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

std::string Value::debugString() const {
  std::string out;
  appendDebug(out, *this);
  return out;
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Bool:
      return a.asBool() == b.asBool();
    case Value::Kind::Number:
      return sameNumber(a.asNumber(), b.asNumber());
    case Value::Kind::String:
      return a.asString() == b.asString();
    case Value::Kind::Array:
      // The vector comparison checks the sizes and then calls this operator for the elements, so
      // the NaN and zero rules hold inside nested lists too.
      return a.asArray() == b.asArray();
  }
  return false;
}

void PrintTo(const Value& v, std::ostream* os) { *os << v.debugString(); }
std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.debugString(); }

const char* kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return "bool";
    case Value::Kind::Number:
      return "number";
    case Value::Kind::String:
      return "string";
    case Value::Kind::Array:
      return "array";
  }
  return "?";
}

}  // namespace keyhole
