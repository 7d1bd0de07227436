#include "io/errorexit.h"

#include <gtest/gtest.h>

#include <sstream>

#include "io/ioglobal.h"

namespace kd {
namespace {

TEST(Placeholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace kd
