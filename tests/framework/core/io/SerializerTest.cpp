/*
 * Writes a small schema-described object to a JSON file and checks the exact text, then reads
 * objects back from text resources registered by name. The writer works on file paths, the reader
 * on resource names, so the halves share no data. Failures are observed through return values and
 * the captured log.
 */
#include "framework/core/io/Serializer.h"

#include <gtest/gtest.h>

#include "engine/json/Schema.h"
#include "engine/scene/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/Deserializer.h"
#include "framework/core/io/SerializeData.h"

using engine::json::Schema;
using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {

class Catch : public TLib::SerializeData {
public:
    std::string fish = "none";
    int weight = 0;
    // The static local builds the schema once, on the first call; the field order here is the
    // order in the written JSON.
    static const Schema<Catch>& schema() {
        static const auto s =
            Schema<Catch>().base(SerializeData::schema()).field("fish", &Catch::fish).field("weight", &Catch::weight);
        return s;
    }
};

}  // namespace

TEST(SerializerTest, WritesAtomicallyAndReadsResourcesBack) {
    Harness h;
    TLib::Console::reset();
    const auto file = (h.dataDir() / "catch.json").string();
    Catch c;
    c.fish = "tuna";
    c.weight = 12;
    TLib::Serializer writer;
    ASSERT_TRUE(writer.write(file, &c));
    EXPECT_EQ(engine::platform::Files::read(file).value_or(""), R"({"fish":"tuna","weight":12})");

    LogCapture cap;
    EXPECT_FALSE(writer.write<Catch>(file, nullptr));
    EXPECT_FALSE(writer.write(std::string(), &c));
    EXPECT_EQ(cap.count("Assertion failed:"), 2u);
    EXPECT_EQ(engine::platform::Files::read(file).value_or(""), R"({"fish":"tuna","weight":12})");  // untouched

    // Reading takes a text resource of the application, leniently.
    engine::Resources::addText("Data/Catch", R"({"fish": "cod", "unknown": 1})");
    TLib::Deserializer reader;
    auto back = reader.read<Catch>("Data/Catch");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fish, "cod");
    // A field absent from the text keeps its member default, and the unknown key is ignored.
    EXPECT_EQ(back->weight, 0);
    cap.clear();
    EXPECT_EQ(reader.read<Catch>("Data/NoCatch"), nullptr);
    EXPECT_EQ(cap.texts(), (std::vector<std::string>{"Failed Deserializer, not exist Data/NoCatch"}));
    engine::Resources::addText("Data/Broken", R"({"fish": 3})");
    EXPECT_EQ(reader.read<Catch>("Data/Broken"), nullptr);
    engine::Resources::addText("Data/NotJson", "{");
    EXPECT_EQ(reader.read<Catch>("Data/NotJson"), nullptr);
    // This prefix does not match the "not exist" message, so the two come from the wrong field
    // type and the malformed JSON.
    EXPECT_EQ(cap.count("Failed Deserializer, Data/"), 2u);
}
