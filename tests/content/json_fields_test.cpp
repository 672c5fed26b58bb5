/*
 * Checks JsonFields, which reads typed values from one JSON object and appends a FieldFault to the
 * caller's list for a value it cannot use. Each test builds a reader over a parsed object, asks
 * for fields and then compares the whole fault list, so the order and wording of the messages
 * count as much as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/json_fields.h"

namespace {

using nlohmann::json;
using tumo::FieldFault;
using tumo::JsonFields;

TEST(JsonFields, EachTypeIsReadOrTold) {
  const json object = json::parse(R"({"n": 2.5, "big": 1e300, "i": 7, "half": 1.5, "s": "x", "b": true,
                                      "ten": 10, "list": [1, 2, 3], "short": [1, 2], "words": ["a", "b", "c"]})");
  std::vector<FieldFault> faults;
  // The last argument goes before the field name in each fault, so "big" is told as "p.big", while
  // the lookup uses the bare name.
  JsonFields fields(object, "object \"o\"", "o", faults, "p.");
  EXPECT_EQ(fields.Number("n"), 2.5f);
  EXPECT_EQ(fields.Number("big"), std::nullopt);  // beyond a float
  EXPECT_EQ(fields.Integer("i"), 7);
  EXPECT_EQ(fields.Integer("half"), std::nullopt);
  EXPECT_EQ(fields.String("s"), "x");
  EXPECT_EQ(fields.Boolean("b"), true);
  EXPECT_EQ(fields.String("ten"), std::nullopt);
  EXPECT_EQ(fields.Boolean("missing"), std::nullopt);  // absent is no fault
  // Filled with 9 so that a refused list can be seen to leave its target untouched, neither
  // cleared nor half written.
  std::array<float, 3> list{9, 9, 9}, shortList{9, 9, 9}, words{9, 9, 9};
  fields.Numbers("list", list);
  fields.Numbers("short", shortList);
  fields.Numbers("words", words);
  EXPECT_EQ(list, (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(shortList, (std::array<float, 3>{9, 9, 9}));
  EXPECT_EQ(words, (std::array<float, 3>{9, 9, 9}));
  // Faults stand in the order of the calls above.
  EXPECT_EQ(faults, (std::vector<FieldFault>{
                        {"o", "p.big", "object \"o\": field \"p.big\" should be a number, not 1e+300; the default is used"},
                        {"o", "p.half", "object \"o\": field \"p.half\" should be a whole number, not 1.5; the default "
                                        "is used"},
                        {"o", "p.ten", "object \"o\": field \"p.ten\" should be a text, not 10; the default is used"},
                        {"o", "p.short", "object \"o\": field \"p.short\" should be a list of 3 numbers, not [1,2]; "
                                         "the default is used"},
                        {"o", "p.words", "object \"o\": field \"p.words\" should be a list of 3 numbers, not "
                                         "[\"a\",\"b\",\"c\"]; the default is used"},
                    }));
}

TEST(JsonFields, FieldsNobodyAsksForAreTold) {
  const json object = json::parse(R"({"Id": "a", "sprite": "s", "spirte": "t", "kind": "k"})");
  std::vector<FieldFault> faults;
  JsonFields fields(object, "object \"a\"", "a", faults);
  // Asking for a field marks it as known even when the result is dropped, so Id and kind give no
  // fault.
  fields.String("Id");
  fields.String("kind");
  fields.NotRead("sprite", "a decoration shows its phase pictures");
  // The object has no sceneId, so declaring it unread adds nothing.
  fields.NotRead("sceneId", "never written here");
  // Must come after the other calls: it tells what was neither asked for nor declared unread, here
  // only spirte.
  fields.Finish();
  EXPECT_EQ(faults, (std::vector<FieldFault>{
                        {"a", "sprite", "object \"a\": field \"sprite\" is not read: a decoration shows its phase pictures"},
                        {"a", "spirte", "object \"a\": field \"spirte\" is unknown and not read"},
                    }));
}

}  // namespace
