// Splitting a row of the content files into its fields: empty fields kept where they stand, and a vector
// kept from row to row holds only the new row's fields.
#include "content/CsvFields.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

TEST(CsvFieldsTest, EveryCommaEndsAFieldAndEmptyFieldsStay) {
  struct Case {
    std::string_view row;
    std::vector<std::string_view> fields;
  };
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"148,Chad,Tchad", {"148", "Chad", "Tchad"}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {",a", {"", "a"}},
      {"Bonaire, Sint Eustatius", {"Bonaire", " Sint Eustatius"}},
  };
  std::vector<std::string_view> fields = {"left", "from", "the", "row", "before"};
  for (const Case& c : cases) {
    SplitFields(c.row, fields);
    EXPECT_EQ(fields, c.fields) << '"' << c.row << '"';
  }
}

}  // namespace
