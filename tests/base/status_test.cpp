// The status type: codes, messages and the value-or-failure result.
#include "base/status.h"

#include <gtest/gtest.h>

#include <string>

namespace hostelry {
namespace {

TEST(Status, CarriesCodeAndMessage) {
  struct Case {
    Status status;
    Status::Code code;
  };
  const Case cases[] = {
      {Status::notFound("nf"), Status::Code::NotFound},
      {Status::ioError("io"), Status::Code::IoError},
      {Status::invalidArgument("bad"), Status::Code::InvalidArgument},
      {Status::corruption("broken"), Status::Code::Corruption},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.status.ok());
    EXPECT_EQ(c.status.code(), c.code);
    EXPECT_FALSE(c.status.message().empty());
  }
  EXPECT_TRUE(Status::notFound("x").isNotFound());
  EXPECT_FALSE(Status::ioError("x").isNotFound());
  EXPECT_EQ(Status::corruption("line 3: bad count").message(), "line 3: bad count");
  EXPECT_TRUE(Status().ok());
  EXPECT_TRUE(Status::okStatus().message().empty());
}

TEST(Result, HoldsValueOrFailure) {
  Result<std::string> good(std::string("inn"));
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, "inn");
  EXPECT_EQ(good->size(), 3u);
  EXPECT_TRUE(good.status().ok());

  Result<std::string> bad(Status::notFound("Menu.txt: not found"));
  EXPECT_FALSE(bad.ok());
  EXPECT_TRUE(bad.status().isNotFound());
  EXPECT_EQ(bad.status().message(), "Menu.txt: not found");

  // A failure made from an ok status is still a failure, never an empty value.
  Result<int> mistaken(Status::okStatus());
  EXPECT_FALSE(mistaken.ok());
  EXPECT_FALSE(mistaken.status().ok());
}

}  // namespace
}  // namespace hostelry
