// A temporary folder, a captured console and a datafile script for the tests of
// the script readers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "io/platform.h"
#include "model/kdglobal.h"

namespace kd {

class Scriptfixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kdscriptXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    Resetioglobal();
    Resetkdglobal();
    R = std::make_unique<Rblock>();  // the reaction matrix that setisr fills
    Resetcontrolrecords();
    platform::Setconsole(&in_, &out_);
    Whatsopen = 1;  // the screen
  }
  void TearDown() override {
    platform::Setconsole(nullptr, nullptr);
    Resetioglobal();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // Opens a datafile holding the script, as the phase-section reader leaves it.
  void Opendata(const std::string& script) {
    std::ofstream("kdd.txt", std::ios::binary) << script;
    Data.Bind("kdd.txt");
    ASSERT_TRUE(Data.Openread());
    Dataopen = true;
  }

  // Runs a reader on a script; the datafile must be closed afterwards.
  void Read(void (*reader)(), const std::string& script) {
    Opendata(script);
    reader();
    EXPECT_FALSE(Dataopen);
    EXPECT_FALSE(Data.Isopen());
  }

  std::string Screen() { return out_.str(); }

  std::istringstream in_;
  std::ostringstream out_;

 private:
  std::filesystem::path dir_, old_;
};

}  // namespace kd
