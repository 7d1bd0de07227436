// The run-control records that a datafile script fills: the answers given in
// advance to the questions of each calculation type. A member's initialiser is
// its default; Defaultcontrol puts every record back to these values before
// each script is read, except the few fields that deliberately survive.
#pragma once

#include <cstdint>

#include "io/arr.h"
#include "io/console.h"

namespace kd {

// Words shared by the scripts of several calculation types.
struct Controlgrecord {
  Yesnoask defsdaparams = 0;
  Yesnoask usedefsda = 0;
  Yesnoask setTwindow = 1;
  Yesnoask setPwindow = 1;
  Yesnoask setTinterval = 1;
  Yesnoask setPinterval = 1;
  float Tinterval = 0;
  float Pinterval = 0;
  float defTlow = 473.0f;
  float defThigh = 1273.0f;
  float defPlow = 0.1f;
  float defPhigh = 20.0f;
  Yesnoask calctatp = 2;
  int32_t calctype = -1;  // -1: not given by the script
};

// Table mode.
struct Control0record {
  Yesnoask printcov = 1;
  Yesnoask printcor = 1;
};

// Phase diagrams with solution phases.
struct Control1record {
  int32_t infolevel = 1;
  Yesnoask modesbynle = 2;
  Yesnoask nlerehelp = 1;
  Yesnoask seta = 1;
  Yesnoask lnarange = 1;
  Yesnoask setmu = 1;
  Yesnoask setmuaxes = 1;
  Yesnoask setiso = 1;
  Str14 isoname;
  Arr<double, 1, 3> isovalues;
  Yesnoask setmodeiso = 2;
  Str14 modeisoname;
  Arr<double, 1, 3> modeisovalues;
  Yesnoask zeromodeiso = 2;
  Yesnoask startguess = 1;
  Yesnoask onebyone = 1;
  Yesnoask calcsdnle = 1;
  Yesnoask allphases = 2;
  Yesnoask fluidexcess = 2;
  Yesnoask setexcess = 1;
  Arr<Str14, 1, 6> excessnames;  // not cleared by Defaultcontrol
  int32_t nexcess = 0;
  Yesnoask setvar = 1;
  Yesnoask moreprec = 1;
  Yesnoask omitr = 1;
  Yesnoask omit = 1;
  Arr<Str14, 1, 9> omitnames;  // not cleared by Defaultcontrol
  int32_t nomit = 0;
  Yesnoask setproject = 1;
  Yesnoask project = 1;
  int32_t projcount = 0;
  int32_t projlines = 0;
  Yesnoask pseudosection = 1;
  Yesnoask setbulk = 1;
  int32_t bulkcount = 0;  // not reset by Defaultcontrol
  Yesnoask splitbulk = 0;
  Yesnoask onebulk = 1;
  float bulkproportion = 0;
  Yesnoask nomodeinfo = 1;
  Yesnoask projcomp = 2;
  Yesnoask projallcomp = 1;
  Yesnoask allr = 0;
  Yesnoask setetl = 1;
  Str14 etlname1;
  Str14 etlname2;
  Yesnoask fifi = 1;
  Yesnoask exbuff = 1;
  Yesnoask lsqds = 1;
  Yesnoask oldmethod = 0;
  Yesnoask calcg = 1;
  Yesnoask pelmo = 1;
  Yesnoask dogmin = 1;
  Yesnoask onedog = 1;
  int32_t varstart = 2;
  Yesnoask calcrho = 1;
  Yesnoask calcv = 1;
  Yesnoask calch = 1;
  Yesnoask calcs = 1;
  Yesnoask rhosolids = 1;
  Yesnoask calcah2o = 1;
  Yesnoask calcmu = 1;
  Yesnoask incthermo = 1;
  Yesnoask incnler = 1;
  Yesnoask incax = 0;
  Yesnoask gmath = 1;
  Yesnoask rmath = 1;
  Yesnoask cmath = 1;
  Yesnoask txmath = 1;
  Yesnoask smath = 1;
  Yesnoask xinsmath = 1;
  Yesnoask tabsmath = 1;
  Yesnoask plotvex = 1;
  Yesnoask noeinfo = 0;
  Yesnoask printguessform = 1;
  Yesnoask printbulkinfo = 1;
  Yesnoask rbi = 1;
};

// Average pressure-temperature on a rock.
struct Control2record {
  Yesnoask dataok = 2;
  Yesnoask fluidpresent = 2;
  Yesnoask setfluid = 1;
  Yesnoask setlinear = 1;
  Yesnoask printcov = 1;
  Yesnoask progress = 1;
  Yesnoask tables = 0;
  Yesnoask diagnostics = 0;
  Yesnoask makeinfo = 1;
  Yesnoask incthermo = 1;
  Yesnoask oisr = 1;
  Yesnoask setisr = 1;
  int32_t isrlength = 0;  // not reset by Defaultcontrol
};

// Calculations on the reactions between end-members.
struct Control3record {
  Yesnoask doallr = 2;
  Yesnoask setetl = 1;
  Yesnoask allphases = 2;
  Yesnoask fluidpresent = 2;
  Yesnoask fluidexcess = 2;
  Yesnoask setexcess = 1;
  Arr<Str14, 1, 6> excessnames;  // not cleared by Defaultcontrol
  int32_t nexcess = 0;
  Yesnoask setfluid = 1;
  Yesnoask incthermo = 1;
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
inline Arr<double, 1, 16> Fixedmus;          // fixed chemical potentials of Munames, kJ
inline int32_t Nprojplane = 0;               // apices of the projection plane given
inline Arr2<float, 1, 8, 1, 16> Projplane;   // their compositions, one row per apex
inline int32_t Ncomp = 0;                    // bulk compositions given: 1, or 101 for a range
inline Arr<double, 1, 16> Comp1, Comp2;      // bulk compositions, normalised to 100

// Every control record back to its defaults, and with them the script globals
// of the solution-phase mode (Lnaname, the chemical-potential axes and zeros,
// Nmu, Nprojplane, Ncomp), Dangle and Nr. Windows, the fixed fluid, Runname and
// the rows of R are left alone. Called first by every script reader.
void Defaultcontrol();

// For tests: every record and the globals above back to their start, the
// surviving fields included.
void Resetcontrolrecords();

}  // namespace kd
