// The run-control records that a datafile script fills: the answers given in
// advance to the questions of each calculation type. A member's initialiser is
// its default; Defaultcontrol puts every record back to these values before
// each script is read, except the few fields that deliberately survive.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/console.h"
#include "model/capacities.h"

namespace kd {

// Names of phases in excess and phases left out a script may give, and the
// values of an isopleth.
inline constexpr int Maxexcess = 6;
inline constexpr int Maxomit = 9;
inline constexpr int Maxisovalues = 3;

// Words shared by the scripts of several calculation types.
struct Controlgrecord {
  Yesnoask defsdaparams = Yes;
  Yesnoask usedefsda = Yes;
  Yesnoask setTwindow = No;
  Yesnoask setPwindow = No;
  Yesnoask setTinterval = No;
  Yesnoask setPinterval = No;
  float Tinterval = 0;
  float Pinterval = 0;
  float defTlow = 473.0f;
  float defThigh = 1273.0f;
  float defPlow = 0.1f;
  float defPhigh = 20.0f;
  Yesnoask calctatp = Ask;
  int32_t calctype = -1;  // -1: not given by the script
};

// Table mode.
struct Control0record {
  Yesnoask printcov = No;
  Yesnoask printcor = No;
};

// Phase diagrams with solution phases.
struct Control1record {
  int32_t infolevel = 1;
  Yesnoask modesbynle = Ask;
  Yesnoask nlerehelp = No;
  Yesnoask seta = No;
  Yesnoask lnarange = No;
  Yesnoask setmu = No;
  Yesnoask setmuaxes = No;
  Yesnoask setiso = No;
  Str14 isoname;
  Arr<double, 1, Maxisovalues> isovalues;
  Yesnoask setmodeiso = Ask;
  Str14 modeisoname;
  Arr<double, 1, Maxisovalues> modeisovalues;
  Yesnoask zeromodeiso = Ask;
  Yesnoask startguess = No;
  Yesnoask initguess = No;  // asked, never set by the script
  Yesnoask onebyone = No;
  Yesnoask calcsdnle = No;
  Yesnoask allphases = Ask;
  Yesnoask fluidexcess = Ask;
  Yesnoask setexcess = No;
  Arr<Str14, 1, Maxexcess> excessnames;  // not cleared by Defaultcontrol
  int32_t nexcess = 0;
  Yesnoask setvar = No;
  Yesnoask moreprec = No;
  Yesnoask omitr = No;
  Yesnoask omit = No;
  Arr<Str14, 1, Maxomit> omitnames;  // not cleared by Defaultcontrol
  int32_t nomit = 0;
  Yesnoask setproject = No;
  Yesnoask project = No;
  int32_t projcount = 0;
  int32_t projlines = 0;
  Yesnoask pseudosection = No;
  Yesnoask setbulk = No;
  int32_t bulkcount = 0;  // not reset by Defaultcontrol
  Yesnoask splitbulk = Yes;
  Yesnoask onebulk = No;
  float bulkproportion = 0;
  Yesnoask nomodeinfo = No;
  Yesnoask projcomp = Ask;
  Yesnoask projallcomp = No;
  Yesnoask allr = Yes;
  Yesnoask setetl = No;
  Str14 etlname1;
  Str14 etlname2;
  Yesnoask fifi = No;
  Yesnoask exbuff = No;
  Yesnoask lsqds = No;
  Yesnoask oldmethod = Yes;
  Yesnoask calcg = No;
  Yesnoask pelmo = No;
  Yesnoask dogmin = No;
  Yesnoask onedog = No;
  int32_t varstart = 2;
  Yesnoask calcrho = No;
  Yesnoask calcv = No;
  Yesnoask calch = No;
  Yesnoask calcs = No;
  Yesnoask rhosolids = No;
  Yesnoask calcah2o = No;
  Yesnoask calcmu = No;
  Yesnoask incthermo = No;
  Yesnoask incnler = No;
  Yesnoask incax = Yes;
  Yesnoask gmath = No;
  Yesnoask rmath = No;
  Yesnoask cmath = No;
  Yesnoask txmath = No;
  Yesnoask smath = No;
  Yesnoask xinsmath = No;
  Yesnoask tabsmath = No;
  Yesnoask plotvex = No;
  Yesnoask noeinfo = Yes;
  Yesnoask printguessform = No;
  Yesnoask printbulkinfo = No;
  Yesnoask rbi = No;
};

// Average pressure-temperature on a rock.
struct Control2record {
  Yesnoask dataok = Ask;
  Yesnoask fluidpresent = Ask;
  Yesnoask setfluid = No;
  Yesnoask setlinear = No;
  Yesnoask printcov = No;
  Yesnoask progress = No;
  Yesnoask tables = Yes;
  Yesnoask diagnostics = Yes;
  Yesnoask makeinfo = No;
  Yesnoask incthermo = No;
  Yesnoask oisr = No;
  Yesnoask setisr = No;
  int32_t isrlength = 0;  // not reset by Defaultcontrol
};

// Calculations on the reactions between end-members.
struct Control3record {
  Yesnoask doallr = Ask;
  Yesnoask setetl = No;
  Yesnoask allphases = Ask;
  Yesnoask fluidpresent = Ask;
  Yesnoask fluidexcess = Ask;
  Yesnoask setexcess = No;
  Arr<Str14, 1, Maxexcess> excessnames;  // not cleared by Defaultcontrol
  int32_t nexcess = 0;
  Yesnoask setfluid = No;
  Yesnoask incthermo = No;
};

inline Controlgrecord Controlg;
inline Control0record Control0;
inline Control1record Control1;
inline Control2record Control2;
inline Control3record Control3;

// Globals that the scripts fill beside the records and that the calculations
// read afterwards. Nprojplane and Ncomp are reset with the records; the values
// themselves stay until a script or a question sets them again.
inline float Dangle = 0;                     // allowed change of a reaction line's angle
inline double Muzerox = 0, Muzeroy = 0;      // starting chemical potentials of the mu axes, kJ
inline Arr<double, 1, Maxcomp> Fixedmus;          // fixed chemical potentials of Munames, kJ
inline int32_t Nprojplane = 0;               // apices of the projection plane given
inline Arr2<float, 1, Maxapices, 1, Maxcomp> Projplane;   // their compositions, one row per apex
inline int32_t Ncomp = 0;                    // bulk compositions given: 1, or 101 for a range
inline Arr<double, 1, Maxcomp> Comp1, Comp2;      // bulk compositions, normalised to 100

// Every control record back to its defaults, and with them the script globals
// of the solution-phase mode (Lnaname, the chemical-potential axes and zeros,
// Nmu, Nprojplane, Ncomp), Dangle and Nr. Windows, the fixed fluid, Runname and
// the rows of R are left alone. Called first by every script reader.
void Defaultcontrol();

// For tests: every record and the globals above back to their start, the
// surviving fields included.
void Resetcontrolrecords();

}  // namespace kd
