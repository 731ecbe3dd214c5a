/*
 * Checks how schemas map C++ structs to JSON and back. Each sample struct offers a static schema()
 * listing its members; write walks that list in order, and read fills an existing object, leaving
 * members absent from the text as they were. Strict mode rejects unknown members and the texts for
 * non-finite numbers, while Lenient accepts both; failures arrive as ReadError with the path of
 * the member. Later tests cover the registry, which picks a class by its "$type" member, and the
 * parse and dump functions, which report failure without throwing.
 */
#include "engine/json/Schema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::DateTime;
using engine::TimeSpan;
namespace json = engine::json;
using json::Json;
using json::Mode;
using json::ReadError;
using json::Schema;

namespace {

// The gap before 7 makes a position in the list differ from the value, so the tests can tell that
// the integer value is stored.
enum class Kind { A = 0, B = 1, C = 7 };

// The defaults 1 and "x" are chosen to be recognisable: they show up wherever a fresh Inner was
// made instead of an old one being kept.
struct Inner {
    int a = 1;
    std::string s = "x";

    // The lambda runs once, on the first call, and callers share the one finished schema by
    // reference.
    static const Schema<Inner>& schema() {
        static const Schema<Inner> s = [] {
            Schema<Inner> s;
            s.field("a", &Inner::a).field("s", &Inner::s);
            return s;
        }();
        return s;
    }
};

struct BaseRecord {
    int baseValue = 5;

    static const Schema<BaseRecord>& schema() {
        static const Schema<BaseRecord> s = [] {
            Schema<BaseRecord> s;
            s.field("baseValue", &BaseRecord::baseValue);
            return s;
        }();
        return s;
    }
};

// Holds one member for each kind of value the schema supports. Several defaults are not zero, so
// that a member left alone can be told from one that was reset.
struct Record : BaseRecord {
    int i = 10;
    uint32_t u = 0;
    int64_t big = 0;
    float f = 1.5f;
    double d = 0;
    bool b = false;
    std::string s = "default";
    Kind k = Kind::A;
    std::vector<int> list;
    std::optional<int> opt;
    std::map<int, Inner> dict;
    std::map<std::string, int> names;
    DateTime when;
    TimeSpan span;
    Inner inner;
    int cache = 3;  // rebuilt at run time, never saved
    // Not part of the schema; it lets the tests count how often reading went through the setter.
    int setterCalls = 0;

    int tableId() const { return m_tableId; }
    // Widened before doubling, so an i of INT32_MIN, as used in the round trip, does not overflow.
    int64_t derived() const { return static_cast<int64_t>(i) * 2; }

    static const Schema<Record>& schema() {
        static const Schema<Record> s = [] {
            Schema<Record> s;
            // The order of these calls is the order of the written members. The pointer to the
            // private setter can be formed here because this code is inside the class.
            s.field("i", &Record::i)
                .field("u", &Record::u)
                .field("big", &Record::big)
                .field("f", &Record::f)
                .field("d", &Record::d)
                .field("b", &Record::b)
                .field("s", &Record::s)
                .field("k", &Record::k)
                .field("list", &Record::list)
                .field("opt", &Record::opt)
                .field("dict", &Record::dict)
                .field("names", &Record::names)
                .field("when", &Record::when)
                .field("span", &Record::span)
                .field("inner", &Record::inner)
                .field("cache", &Record::cache, json::NotSaved)
                .property("tableId", &Record::tableId, &Record::setTableId)
                .getter("derived", &Record::derived);
            s.base(BaseRecord::schema());  // base members go first whenever added
            return s;
        }();
        return s;
    }

private:
    void setTableId(int v) {
        m_tableId = v;
        ++setterCalls;
    }
    int m_tableId = 0;
};

// Malformed text marks the test as failed but does not stop it; the caller goes on with a default
// Json.
Json parsed(const char* text) {
    std::string error;
    auto j = json::parse(text, &error);
    EXPECT_TRUE(j.has_value()) << error;
    return j.value_or(Json());
}

// Reads over a fresh Record, so members absent from the text show their defaults.
Record readRecord(const char* text, Mode mode = Mode::Strict) {
    Record r;
    Record::schema().read(parsed(text), r, mode);
    return r;
}

// Turns the outcome into a string that can be compared. Only ReadError is caught, so an exception
// of another type still fails the test.
std::string readErrorOf(const char* text, Mode mode = Mode::Strict) {
    try {
        readRecord(text, mode);
    } catch (const ReadError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(JsonSchema, WritesMembersInDeclarationOrderWithTheSaveFileValueForms) {
    Record r;
    r.i = -4;
    // As a double this float is 0.10000000149..., so the text 0.1 shows that floats are written
    // with float precision.
    r.f = 0.1f;
    r.k = Kind::C;
    r.list = {3, 1};
    r.dict[12] = Inner{2, "y"};
    r.dict[-3] = Inner{};
    r.names["z"] = 1;
    // The added ticks appear as the seven digits after the seconds in the expected text.
    r.when = DateTime(2023, 5, 1, 13, 45, 10, 0, TimeSpan::fromHours(9)) + TimeSpan::fromTicks(1234567);
    r.span = TimeSpan::fromMinutes(1);
    r.cache = 99;

    Json j = Record::schema().write(r);
    // Map keys come out in numeric order, -3 before 12, although 12 was inserted first. The empty
    // optional is written as null, derived is -4 * 2, and cache is absent.
    EXPECT_EQ(j.dump(),
              R"({"baseValue":5,"i":-4,"u":0,"big":0,"f":0.1,"d":0.0,"b":false,"s":"default","k":7,"list":[3,1],)"
              R"("opt":null,"dict":{"-3":{"a":1,"s":"x"},"12":{"a":2,"s":"y"}},"names":{"z":1},)"
              R"("when":"2023-05-01T13:45:10.1234567+09:00","span":"00:01:00","inner":{"a":1,"s":"x"},)"
              R"("tableId":0,"derived":-8})");
    EXPECT_EQ(Record::schema().write(Record{})["when"], "0001-01-01T00:00:00");
}

TEST(JsonSchema, WrittenTextReadsBackToTheSameValues) {
    Record r;
    r.baseValue = 8;
    r.i = INT32_MIN;
    r.u = UINT32_MAX;
    r.big = INT64_MIN;
    r.f = 3.4028235e38f;
    r.d = 1.0 / 3;
    r.b = true;
    r.s = "물고기 \"fish\"\n";
    r.k = Kind::B;
    r.list = {7, 8, 9};
    // Zero and not empty, so that a reader mixing up the two would be noticed.
    r.opt = 0;
    r.dict[INT32_MAX] = Inner{5, "q"};
    // An offset of -02:30 covers a negative sign and minutes that are not a whole hour.
    r.when = DateTime(2026, 12, 27, 15, 43, 52, 0, -TimeSpan::fromMinutes(150));
    // One day and one tick, negated: sign, day part and smallest fraction in a single value.
    r.span = -TimeSpan::fromTicks(TimeSpan::TicksPerDay + 1);
    r.inner = Inner{-1, ""};

    std::string text = json::dump(Record::schema().write(r)).value();
    Record back;
    Record::schema().read(parsed(text.c_str()), back, Mode::Strict);
    EXPECT_EQ(back.baseValue, 8);
    EXPECT_EQ(back.i, INT32_MIN);
    EXPECT_EQ(back.u, UINT32_MAX);
    EXPECT_EQ(back.big, INT64_MIN);
    EXPECT_EQ(back.f, 3.4028235e38f);
    EXPECT_EQ(back.d, 1.0 / 3);
    EXPECT_TRUE(back.b);
    EXPECT_EQ(back.s, r.s);
    EXPECT_EQ(back.k, Kind::B);
    EXPECT_EQ(back.list, r.list);
    EXPECT_EQ(back.opt, std::optional<int>(0));
    ASSERT_EQ(back.dict.count(INT32_MAX), 1u);
    EXPECT_EQ(back.dict[INT32_MAX].s, "q");
    EXPECT_TRUE(back.when.sameRepresentation(r.when));
    EXPECT_EQ(back.span, r.span);
    EXPECT_EQ(back.inner.a, -1);
    EXPECT_EQ(back.inner.s, "");
}

TEST(JsonSchema, UnknownMembersRejectedInStrictIgnoredInLenient) {
    EXPECT_EQ(readErrorOf(R"({"i":1,"x":2})"), "unknown member 'x'");
    // The path names each level from the root, joined with dots.
    EXPECT_EQ(readErrorOf(R"({"inner":{"a":1,"zz":0}})"), "unknown member 'inner.zz'");
    // Lenient mode passes down into nested objects: zz is skipped and the known a after it is
    // still read.
    Record r = readRecord(R"({"i":1,"x":2,"inner":{"zz":0,"a":4}})", Mode::Lenient);
    EXPECT_EQ(r.i, 1);
    EXPECT_EQ(r.inner.a, 4);
}

TEST(JsonSchema, MissingMembersKeepTheObjectsValues) {
    Record r;
    r.s = "kept";
    r.list = {1};
    Record::schema().read(parsed(R"({"i":2})"), r, Mode::Strict);
    EXPECT_EQ(r.i, 2);
    EXPECT_EQ(r.s, "kept");
    EXPECT_EQ(r.list, std::vector<int>{1});
    EXPECT_EQ(r.f, 1.5f);
    EXPECT_EQ(r.setterCalls, 0);  // absent property: setter not called
}

TEST(JsonSchema, TypeErrorsNameTheMemberInBothModes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // List positions appear in the path as [1], map keys as a dotted part such as dict.5. Lenient
    // mode forgives unknown members, not wrong types, so both modes must give the same text.
    const Case cases[] = {
        {R"({"i":"12"})", "member 'i': expected an integer, got a string"},
        {R"({"b":1})", "member 'b': expected true or false, got an integer"},
        {R"({"b":"true"})", "member 'b': expected true or false, got a string"},
        {R"({"b":null})", "member 'b': expected true or false, got null"},
        {R"({"s":5})", "member 's': expected a string, got an integer"},
        {R"({"list":[1,"x"]})", "member 'list[1]': expected an integer, got a string"},
        {R"({"list":{}})", "member 'list': expected an array, got an object"},
        {R"({"dict":{"5":{"a":true}}})", "member 'dict.5.a': expected an integer, got a bool"},
        {R"({"when":"yesterday"})", "member 'when': not a date-time: \"yesterday\""},
        {R"({"span":"25:00:00"})", "member 'span': not a time span: \"25:00:00\""},
        {R"({"span":60})", "member 'span': expected a time span text, got an integer"},
        {R"({"f":"1.5"})", "member 'f': expected a number, got a string"},
        {R"({"tableId":true})", "member 'tableId': expected an integer, got a bool"},
        {R"({"baseValue":[]})", "member 'baseValue': expected an integer, got an array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readErrorOf(c.text, Mode::Strict), c.expected) << c.text;
        EXPECT_EQ(readErrorOf(c.text, Mode::Lenient), c.expected) << c.text;
    }
    Record r;
    try {
        Record::schema().read(parsed(R"({"dict":{"5":{"a":true}}})"), r, Mode::Strict);
        FAIL() << "no error";
    } catch (const ReadError& e) {
        // path() holds the bare path, without the "member" wording of the message.
        EXPECT_EQ(e.path(), "dict.5.a");
    }
    // At the root there is no path, so the message has no member prefix.
    EXPECT_EQ(readErrorOf("[1]"), "expected an object, got an array");
}

TEST(JsonSchema, IntegerMembersKeepTheirRange) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The value decides, not the spelling: 3.0 and 1e2 are whole and accepted, 3.5 is not whole,
    // and 2147483648.0 is whole but one too large for an int. The enumeration is held to the range
    // of its underlying int.
    const Case cases[] = {
        {R"({"i":2147483647})", true},
        {R"({"i":-2147483648})", true},
        {R"({"i":2147483648})", false},
        {R"({"i":-2147483649})", false},
        {R"({"i":3.0})", true},
        {R"({"i":1e2})", true},
        {R"({"i":3.5})", false},
        {R"({"i":2147483648.0})", false},
        {R"({"u":4294967295})", true},
        {R"({"u":-1})", false},
        {R"({"u":4294967296})", false},
        {R"({"big":9223372036854775807})", true},
        {R"({"big":-9223372036854775808})", true},
        {R"({"big":9223372036854775808})", false},
        {R"({"k":2147483648})", false},
    };
    for (const auto& c : cases) {
        std::string error = readErrorOf(c.text);
        if (c.ok) EXPECT_EQ(error, "(no error)") << c.text;
        else EXPECT_NE(error.find("member '"), std::string::npos) << c.text << ": " << error;
    }
    EXPECT_EQ(readRecord(R"({"i":3.0})").i, 3);
    EXPECT_EQ(readRecord(R"({"i":1e2})").i, 100);
    EXPECT_EQ(readRecord(R"({"big":-9223372036854775808})").big, INT64_MIN);
}

TEST(JsonSchema, FloatMembersTakeIntegerTokensAndKeepNonFiniteValues) {
    Record r = readRecord(R"({"f":2,"d":-7})");
    EXPECT_EQ(r.f, 2.0f);
    EXPECT_EQ(r.d, -7.0);
    // The token is 2^64 - 1, which a double cannot hold exactly. Token and literal both round to
    // 2^64, so exact comparison works.
    EXPECT_EQ(readRecord(R"({"d":18446744073709551615})").d, 18446744073709551615.0);
    // 1e39 is beyond the largest float, about 3.4028235e38. It has to be an error, not a silent
    // infinity.
    EXPECT_NE(readErrorOf(R"({"f":1e39})"), "(no error)");
    EXPECT_NE(readErrorOf(R"({"f":-3.4028236e38})"), "(no error)");
    EXPECT_EQ(readErrorOf(R"({"d":1e300})"), "(no error)");

    // JSON has no number form for these values, so they are written as strings.
    Record n;
    n.f = std::numeric_limits<float>::quiet_NaN();
    n.d = -std::numeric_limits<double>::infinity();
    Json j = Record::schema().write(n);
    EXPECT_EQ(j["f"], "NaN");
    EXPECT_EQ(j["d"], "-Infinity");
    Record back;
    // Has to be Lenient, since Strict refuses the very strings just written.
    Record::schema().read(j, back, Mode::Lenient);
    EXPECT_TRUE(std::isnan(back.f));
    EXPECT_EQ(back.d, -std::numeric_limits<double>::infinity());
}

TEST(JsonSchema, StrictModeRejectsNonFiniteNumbers) {
    // The texts a save file uses for non-finite values are no table values.
    const char* rejected[] = {
        R"({"f":"NaN"})",      R"({"f":"Infinity"})",  R"({"f":"-Infinity"})", R"({"d":"NaN"})",
        R"({"d":"Infinity"})", R"({"d":"-Infinity"})", R"({"i":"NaN"})",       R"({"big":"-Infinity"})",
    };
    for (const char* text : rejected) {
        std::string error = readErrorOf(text);
        EXPECT_NE(error.find("member '"), std::string::npos) << text << ": " << error;
    }
    // Number text beyond a double does not parse; a document built in code
    // can still hold a non-finite number.
    EXPECT_FALSE(json::parse(R"({"d":1e999})").has_value());
    // Assigning into the document goes round the parser, so the reader's own check is what has to
    // refuse these values, for integer members too.
    for (const char* member : {"f", "d", "i", "big"}) {
        for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
            Json doc = Json::object();
            doc[member] = value;
            Record r;
            EXPECT_THROW(Record::schema().read(doc, r, Mode::Strict), ReadError) << member << " " << value;
        }
    }
    // The largest finite values still read.
    EXPECT_EQ(readRecord(R"({"d":1.7976931348623157e308})").d, std::numeric_limits<double>::max());
    // Slightly below the largest float in decimal, but the nearest float is that maximum.
    EXPECT_EQ(readRecord(R"({"f":3.4028234e38})").f, std::numeric_limits<float>::max());
    // Lenient mode (save files) keeps reading them.
    EXPECT_TRUE(std::isnan(readRecord(R"({"f":"NaN"})", Mode::Lenient).f));
    EXPECT_EQ(readRecord(R"({"d":"Infinity"})", Mode::Lenient).d, std::numeric_limits<double>::infinity());
}

TEST(JsonSchema, EnumerationsStringsAndNullables) {
    // For a string null means empty text and is accepted even in Strict, unlike null for a bool,
    // which is a type error.
    Record r = readRecord(R"({"k":7,"s":null,"opt":12})");
    EXPECT_EQ(r.k, Kind::C);
    EXPECT_EQ(r.s, "");
    EXPECT_EQ(r.opt, std::optional<int>(12));
    // A value outside the named ones is kept, as the enumeration's integer.
    EXPECT_EQ(static_cast<int>(readRecord(R"({"k":5})").k), 5);
    Record n;
    // Starts out filled, to show that null clears an optional; a missing member would have kept
    // the 4.
    n.opt = 4;
    Record::schema().read(parsed(R"({"opt":null})"), n, Mode::Strict);
    EXPECT_FALSE(n.opt.has_value());
}

TEST(JsonSchema, IntKeyedMapsUseDecimalMemberNamesAndFillInPlace) {
    Record r;
    r.dict[1] = Inner{100, "constructor"};
    r.dict[2] = Inner{200, "replaced"};
    // A key present twice takes the later value.
    Record::schema().read(parsed(R"({"dict":{"2":{"a":1},"-40":{"s":"neg"},"2":{"a":3}}})"), r, Mode::Strict);
    // Three entries: 1 was not in the text and stays, 2 is replaced, and -40 is added.
    ASSERT_EQ(r.dict.size(), 3u);
    EXPECT_EQ(r.dict[1].a, 100);
    EXPECT_EQ(r.dict[2].a, 3);
    EXPECT_EQ(r.dict[2].s, "x");  // a map value is made afresh, not overlaid
    EXPECT_EQ(r.dict[-40].s, "neg");
    // Leading zeros are accepted, so "007" and "7" name the same key.
    EXPECT_EQ(readRecord(R"({"dict":{"007":{}}})").dict.count(7), 1u);

    // Refused are letters, a fraction, a leading space, a plus sign, an empty name, and
    // 2147483648, one past the int range. rfind with position 0 matches only at the start, so this
    // checks the prefix of the message.
    for (const char* bad : {R"({"dict":{"x":{}}})", R"({"dict":{"1.5":{}}})", R"({"dict":{" 1":{}}})",
                            R"({"dict":{"+1":{}}})", R"({"dict":{"":{}}})", R"({"dict":{"2147483648":{}}})"})
        EXPECT_EQ(readErrorOf(bad).rfind("member 'dict", 0), 0u) << bad << ": " << readErrorOf(bad);

    // Null empties the map, whereas an object only adds or replaces keys.
    Record::schema().read(parsed(R"({"dict":null})"), r, Mode::Lenient);
    EXPECT_TRUE(r.dict.empty());
}

TEST(JsonSchema, ListsAppendInPlaceAndNestedObjectsOverlay) {
    Record r;
    r.list = {1, 2};
    r.inner = Inner{9, "kept"};
    // Elements are added behind the ones already there, so a caller who wants just the values from
    // the text must start with an empty list. The nested object is overlaid: a changes, s stays.
    Record::schema().read(parsed(R"({"list":[3],"inner":{"a":4}})"), r, Mode::Lenient);
    EXPECT_EQ(r.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.inner.a, 4);
    EXPECT_EQ(r.inner.s, "kept");
    // Null clears what an array would have extended.
    Record::schema().read(parsed(R"({"list":null})"), r, Mode::Lenient);
    EXPECT_TRUE(r.list.empty());

    // An absent object written as null: defaults in Lenient, an error in Strict.
    Record::schema().read(parsed(R"({"inner":null})"), r, Mode::Lenient);
    // Null gives a fresh Inner, so the 4 and "kept" from before are gone.
    EXPECT_EQ(r.inner.a, 1);
    EXPECT_EQ(r.inner.s, "x");
    EXPECT_EQ(readErrorOf(R"({"inner":null})"), "member 'inner': expected an object, got null");
}

TEST(JsonSchema, NotSavedIsReadButNotWrittenAndGettersAreWrittenButNotRead) {
    Record r;
    r.cache = 42;
    Json j = Record::schema().write(r);
    EXPECT_FALSE(j.contains("cache"));
    EXPECT_EQ(j["derived"], 20);
    Record back = readRecord(R"({"cache":7,"derived":555,"i":1})");  // "derived" is known: Strict accepts it
    EXPECT_EQ(back.cache, 7);
    // Computed from i = 1; the 555 in the text was accepted and dropped.
    EXPECT_EQ(back.derived(), 2);
}

TEST(JsonSchema, SettersRunOnReadAlsoWhenPrivate) {
    Record r = readRecord(R"({"tableId":321})");
    EXPECT_EQ(r.tableId(), 321);
    // One call for one member; the setter goes through the schema although outside code cannot
    // call it.
    EXPECT_EQ(r.setterCalls, 1);
}

TEST(JsonSchema, PropertyWithStdFunctionsAndContainerProperty) {
    struct Box {
        std::vector<int> items{1};
        int setCount = 0;
    };
    Schema<Box> s;
    // The getter returns a copy, so reading has to hand the result back. The copy {1} gets 2 and 3
    // appended, and the setter then receives {1, 2, 3} once, not once per element.
    s.property<std::vector<int>>(
        "items", [](const Box& b) { return b.items; },
        [](Box& b, std::vector<int> v) {
            b.items = std::move(v);
            ++b.setCount;
        });
    Box b;
    s.read(parsed(R"({"items":[2,3]})"), b, Mode::Strict);
    EXPECT_EQ(b.items, (std::vector<int>{1, 2, 3}));  // filled in place, then set
    EXPECT_EQ(b.setCount, 1);
    EXPECT_EQ(s.write(b).dump(), R"({"items":[1,2,3]})");
}

TEST(JsonSchema, DuplicateMemberNamesAreAProgrammingError) {
    Schema<Inner> s;
    s.field("a", &Inner::a);
    // The name alone makes the clash, even though the two fields point at different members.
    EXPECT_THROW(s.field("a", &Inner::s), std::logic_error);
    Schema<Record> r;
    r.field("baseValue", &Record::i);
    // Names brought in by a base schema are checked against the ones already there, so a derived
    // class cannot shadow a base member.
    EXPECT_THROW(r.base(BaseRecord::schema()), std::logic_error);
}

TEST(JsonSchema, FromJsonAndToJsonWorkOnAnyConvertibleType) {
    // Each element starts as a default Inner, so the first row, which has no s, is written back
    // with "x".
    auto rows = json::fromJson<std::vector<Inner>>(parsed(R"([{"a":1},{"a":2,"s":"b"}])"), Mode::Strict);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].s, "b");
    EXPECT_EQ(json::toJson(rows).dump(), R"([{"a":1,"s":"x"},{"a":2,"s":"b"}])");
    EXPECT_EQ(json::toJson(std::map<int, bool>{{3, true}}).dump(), R"({"3":true})");
    // Strict mode also reaches objects held inside a container.
    EXPECT_THROW(json::fromJson<std::vector<Inner>>(parsed(R"([{"q":1}])"), Mode::Strict), ReadError);
    EXPECT_EQ(json::fromJson<Inner>(parsed(R"({"a":6})"), Mode::Strict).a, 6);
}

namespace {

// The virtual destructor makes the type polymorphic, which the dynamic_casts below need, and lets
// a derived object be deleted through a base pointer.
struct Database {
    virtual ~Database() = default;
    bool isInitialized = true;
};

struct ItemDB : Database {
    std::map<int, int> counts;
    static const Schema<ItemDB>& schema() {
        static const Schema<ItemDB> s = [] {
            Schema<ItemDB> s;
            // ReadOnly members are still written, and Strict accepts them on reading, as the round
            // trip through the registry shows.
            s.field("isInitialized", &ItemDB::isInitialized, json::ReadOnly).field("counts", &ItemDB::counts);
            return s;
        }();
        return s;
    }
};

// Its schema leaves out isInitialized, so that member is neither written nor known when reading.
struct GoldDB : Database {
    int64_t gold = 0;
    static const Schema<GoldDB>& schema() {
        static const Schema<GoldDB> s = [] {
            Schema<GoldDB> s;
            s.field("gold", &GoldDB::gold);
            return s;
        }();
        return s;
    }
};

}  // namespace

TEST(JsonTypeRegistry, WritesTheTypeNameFirstAndReadsTheRightClass) {
    json::TypeRegistry<Database> registry;
    registry.add<ItemDB>("ItemDB, Game");
    registry.add<GoldDB>("GoldDB, Game");

    ItemDB items;
    items.counts[4] = 2;
    // The type name comes ahead of the members of the class itself.
    EXPECT_EQ(registry.write(items).dump(), R"({"$type":"ItemDB, Game","isInitialized":true,"counts":{"4":2}})");

    // The result is held through the base class, so the cast below is what proves the right class
    // was made. The amount is beyond 32 bits on purpose.
    auto obj = registry.read(parsed(R"({"$type":"GoldDB, Game","gold":9000000000})"), Mode::Strict);
    auto* gold = dynamic_cast<GoldDB*>(obj.get());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->gold, 9000000000);

    auto again = registry.read(registry.write(items), Mode::Strict);
    ASSERT_NE(dynamic_cast<ItemDB*>(again.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ItemDB*>(again.get())->counts.at(4), 2);

    // Lenient mode does not help here: without a known type name there is no class to create.
    EXPECT_THROW(registry.read(parsed(R"({"$type":"Nope","gold":1})"), Mode::Lenient), ReadError);
    EXPECT_THROW(registry.read(parsed(R"({"gold":1})"), Mode::Lenient), ReadError);
    EXPECT_THROW(registry.read(parsed(R"({"$type":"GoldDB, Game","x":1})"), Mode::Strict), ReadError);
    // Writing an unregistered class, or registering a class twice under another name, is a mistake
    // in the program, hence logic_error instead of ReadError.
    EXPECT_THROW(registry.write(Database{}), std::logic_error);
    EXPECT_THROW(registry.add<GoldDB>("Other"), std::logic_error);
    ASSERT_NE(registry.find("ItemDB, Game"), nullptr);
    EXPECT_EQ(registry.find(std::type_index(typeid(GoldDB)))->name, "GoldDB, Game");
}

TEST(JsonParse, ReportsMalformedTextInvalidUtf8AndDeepNestingWithoutThrowing) {
    std::string error;
    auto ok = json::parse(R"({"a":[1,2,{"b":"물"}]})", &error);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)["a"][2]["b"], "물");
    EXPECT_EQ(ok->begin().key(), "a");

    // 0xC3 opens a two-byte UTF-8 sequence whose second byte must lie between 0x80 and 0xBF; 0x28
    // does not.
    const std::string invalidUtf8 = std::string("{\"a\":\"") + char(0xC3) + char(0x28) + "\"}";
    // Well formed but nested 300 deep, which is refused, while 200 levels pass further down. The
    // limit lies somewhere between.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Brackets inside a string are plain text and must not count as nesting.
    const std::string deepInString = "\"" + std::string(1000, '[') + "\"";
    for (const std::string& bad :
         {std::string(""), std::string("{"), std::string("{\"a\":1,}"), std::string("[1] x"), invalidUtf8, deep}) {
        // Emptied on each pass, so a message left from the previous text cannot satisfy the check
        // below.
        error.clear();
        std::optional<Json> result;
        EXPECT_NO_THROW(result = json::parse(bad, &error));
        EXPECT_FALSE(result.has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_TRUE(json::parse(std::string(200, '[') + std::string(200, ']')).has_value());
    EXPECT_TRUE(json::parse(deepInString).has_value());

    // The byte 0xFF never occurs in UTF-8. Such a string can be put into a document by code, so
    // dump has to report the failure itself and return no text.
    Json j = {{"s", std::string("bad ") + char(0xFF)}};
    error.clear();
    EXPECT_FALSE(json::dump(j, &error).has_value());
    EXPECT_FALSE(error.empty());
}
