// FieldReader: typed, path-aware access to one value of a JSON chart description.
#include "apps/description/FieldReader.h"

#include "apps/data/DateValue.h"
#include "apps/data/InputError.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace chartplug {

namespace {

// Wraps one JSON value together with its path and source name and turns it into checked C++
// values. The navigation methods return new readers with a longer path that point into the same
// JSON tree and source string, so both must outlive the readers. The typed getters check the JSON
// type first and the value second. Failures end in fail, which throws InputError, so a caller that
// gets a value back need not test it again. The optional getters return unset for an absent or
// null member but still throw on a present one of the wrong type.
std::string shortened(nlohmann::json const& value) {
    std::string s = value.dump();
    // A dump of up to 40 characters stays whole; a longer one keeps 37 and gains three dots, so
    // the result never exceeds 40.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Goes through integer(), so 12.0 counts as 12 and 12.5 is refused there, before the range is
// tested.
int channel(FieldReader const& r) {
    int v = r.integer();
    if (v < 0 || v > 255)
        r.fail("a colour channel must lie in 0..255, not " + std::to_string(v));
    return v;
}

std::optional<Color> hexColor(std::string const& s) {
    if (s.empty() || s[0] != '#')
        return std::nullopt;
    std::string digits = s.substr(1);
    // Doubles each digit of the short form: "f80" becomes "ff8800", so the code below handles only
    // 6 or 8 digits.
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    // This test must come before std::stoi, which would throw on a letter such as "g" and accept a
    // leading sign or space.
    if ((digits.size() != 6 && digits.size() != 8) ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    // Reads the i-th pair of digits: in "ff8800", byte(1) reads "88", which is 136. The fourth
    // pair, when present, is the alpha; without it the colour is opaque.
    auto byte = [&](int i) { return std::stoi(digits.substr(std::size_t(i) * 2, 2), nullptr, 16); };
    return Color(byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 255);
}

} // namespace

// Only the path is copied; value and source are kept as pointers, so neither may be a temporary.
FieldReader::FieldReader(nlohmann::json const& value, std::string path, std::string const& source)
    : m_value(&value), m_path(std::move(path)), m_source(&source) {}

void FieldReader::fail(std::string const& message) const {
    // The root value has an empty path, so its messages go straight from the source to the text.
    std::string where = m_path.empty() ? "" : m_path + ": ";
    throw InputError(*m_source + ": " + where + message);
}

void FieldReader::wrongType(char const* expected) const {
    fail(std::string("expected ") + expected + ", found " + m_value->type_name() + " " +
         shortened(*m_value));
}

void FieldReader::expectObject(std::vector<std::string> const& allowed) const {
    if (!isObject())
        wrongType("an object");
    // Keys are checked whatever their value, so an unknown key set to null is refused too,
    // although has() treats null as absent.
    for (auto it = m_value->begin(); it != m_value->end(); ++it) {
        std::string const& key = it.key();
        bool known =
            key == "comment" || std::any_of(allowed.begin(), allowed.end(),
                                            [&](std::string const& a) { return key == a; });
        if (!known)
            fail("unknown field '" + key + "'");
    }
}

void FieldReader::expectArray(int size) const {
    // The temporary string behind c_str() lives until the whole call ends, so wrongType can still
    // read it.
    if (!isArray())
        wrongType(size < 0 ? "an array" : ("an array of " + std::to_string(size)).c_str());
    if (size >= 0 && m_value->size() != std::size_t(size))
        fail("expected " + std::to_string(size) + " elements, found " +
             std::to_string(m_value->size()));
}

bool FieldReader::has(char const* key) const {
    if (!isObject())
        return false;
    auto it = m_value->find(key);
    return it != m_value->end() && !it->is_null();
}

std::optional<FieldReader> FieldReader::member(char const* key) const {
    if (!has(key))
        return std::nullopt;
    // Below "series[2]" the key "kind" gives "series[2].kind"; below the root it gives just
    // "kind", without a leading dot.
    std::string path = m_path.empty() ? key : m_path + "." + key;
    return FieldReader(m_value->at(key), path, *m_source);
}

FieldReader FieldReader::required(char const* key) const {
    std::optional<FieldReader> r = member(key);
    if (!r)
        fail(std::string("the field '") + key + "' is missing");
    // fail does not return, so the dereference is reached only when the member exists.
    return *r;
}

FieldReader FieldReader::element(std::size_t index) const {
    // An index past the end makes at() throw the JSON library's own exception instead of
    // InputError, so callers check the size first.
    return FieldReader(m_value->at(index), m_path + "[" + std::to_string(index) + "]", *m_source);
}

double FieldReader::number() const {
    if (!isNumber())
        wrongType("a number");
    double v = m_value->get<double>();
    if (!std::isfinite(v))
        fail("the number is not finite");
    return v;
}

double FieldReader::positiveNumber() const {
    double v = number();
    if (!(v > 0.0))
        fail("expected a number above 0, found " + shortened(*m_value));
    return v;
}

int FieldReader::integer() const {
    if (!isNumber())
        wrongType("a whole number");
    double v = m_value->get<double>();
    // Both tests must precede the cast, which is undefined for values an int cannot hold. NaN
    // fails the first test because it differs from itself; infinity passes that one and is caught
    // by the limit. 3.0 is accepted as 3.
    if (v != std::floor(v) || std::fabs(v) > double(std::numeric_limits<int>::max()))
        fail("expected a whole number, found " + shortened(*m_value));
    return int(v);
}

bool FieldReader::boolean() const {
    if (!isBoolean())
        wrongType("true or false");
    return m_value->get<bool>();
}

std::string FieldReader::utf8() const {
    if (!isString())
        wrongType("a string");
    return m_value->get<std::string>();
}

std::wstring FieldReader::text() const {
    return QString::fromStdString(utf8()).toStdWString();
}

Color FieldReader::color() const {
    if (isArray()) {
        if (size() != 3 && size() != 4)
            fail("a colour array holds 3 or 4 channels");
        return Color(channel(element(0)), channel(element(1)), channel(element(2)),
                     size() == 4 ? channel(element(3)) : 255);
    }
    if (!isString())
        wrongType("a colour (\"#rrggbb\", a name or [r, g, b])");
    std::string s = utf8();
    // Hex forms are tried before Qt because Qt reads eight digits as alpha first, while a
    // description puts alpha last.
    if (std::optional<Color> hex = hexColor(s))
        return *hex;
    QColor named = QColor::fromString(QString::fromStdString(s));
    // A string with '#' that hexColor refused must fail here even if Qt could read it, as it can
    // "#rrrgggbbb".
    if (s.empty() || s[0] == '#' || !named.isValid())
        fail("'" + s + "' is not a colour (use \"#rrggbb\", \"#rrggbbaa\" or an SVG name)");
    return Color(named.red(), named.green(), named.blue(), named.alpha());
}

std::pair<double, double> FieldReader::numberPair() const {
    expectArray(2);
    return {element(0).number(), element(1).number()};
}

double FieldReader::position() const {
    // Only strings are tried as dates; everything else goes to number(), which refuses booleans,
    // null and the rest.
    if (!m_value->is_string())
        return number();
    std::optional<DateValue> date = DateValue::parse(utf8());
    if (!date)
        fail("expected a number or a date, found " + shortened(*m_value));
    return date->secondsSinceEpoch();
}

std::pair<double, double> FieldReader::positionPair() const {
    expectArray(2);
    // Only x may be a date; y has to be a plain number.
    return {element(0).position(), element(1).number()};
}

std::pair<double, double> FieldReader::range() const {
    expectArray(2);
    // Each bound is read on its own, so a date and a number of seconds may be mixed and are
    // compared as seconds.
    std::pair<double, double> r = {element(0).position(), element(1).position()};
    if (r.first == r.second)
        fail("the range is empty: minimum and maximum are both " + shortened(m_value->at(0)));
    if (r.first > r.second)
        fail("the range is reversed: give the smaller bound first");
    return r;
}

std::optional<double> FieldReader::optionalNumber(char const* key) const {
    if (auto r = member(key))
        return r->number();
    return std::nullopt;
}

std::optional<double> FieldReader::optionalPositive(char const* key) const {
    if (auto r = member(key))
        return r->positiveNumber();
    return std::nullopt;
}

std::optional<bool> FieldReader::optionalBoolean(char const* key) const {
    if (auto r = member(key))
        return r->boolean();
    return std::nullopt;
}

std::optional<std::wstring> FieldReader::optionalText(char const* key) const {
    if (auto r = member(key))
        return r->text();
    return std::nullopt;
}

std::optional<Color> FieldReader::optionalColor(char const* key) const {
    if (auto r = member(key))
        return r->color();
    return std::nullopt;
}

} // namespace chartplug
