// Helpers of the control tests: a dialogue with the screen open on a model at
// its start, and the fixture that reads scripts from a datafile.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/controlrecords.h"
#include "io/ioglobal.h"
#include "model/kdglobal.h"
#include "model/phaserecords.h"
#include "model/valuelists.h"
#include "support/kdtest.h"

namespace kd::kdtest {

// The console with only the screen open, and the model, the phase records, the
// control records and the value lists at their start values.
struct Dialogue : Console {
  explicit Dialogue(const std::string& answers = "") : Console(answers) {
    Resetkdglobal();
    Resetvaluelists();
    Resetphaserecords();
    Resetcontrolrecords();
    Whatsopen = Toscreen;
  }
};

// Script readers at work in a folder of their own, with the screen open and
// the reaction matrix that setisr fills.
class Scriptfixture : public ::testing::Test, public Console {
 protected:
  void SetUp() override {
    Resetkdglobal();
    R = std::make_unique<Rblock>();
    Resetcontrolrecords();
    Whatsopen = Toscreen;
  }
  void TearDown() override { Resetioglobal(); }

  // Opens a datafile holding the script, as the phase-section reader leaves it.
  void Opendata(const std::string& script) {
    Writefile("kdd.txt", script);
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

 private:
  Tempfolder folder_;
};

}  // namespace kd::kdtest
