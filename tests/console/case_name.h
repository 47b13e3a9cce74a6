#pragma once

#include <gtest/gtest.h>

#include <string>

namespace quorvist::testing {

/// Names each case of a parameterised table after its `name` member.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

}  // namespace quorvist::testing
