// The phase records that the datafile's phase section is turned into: pure
// phases in Prec0, solution-phase models in Prec1, with their end-members,
// variables, proportion and site-fraction expressions and variable limits.
// Every later subsystem reads them; the dataset reader completes them with
// compositions and thermodynamic data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "io/arr.h"
#include "model/capacities.h"
#include "model/enginesettings.h"
#include "model/modes.h"

namespace kd {

// The 13 single-precision thermodynamic parameters of one end-member: H, S, V,
// heat capacity a, b, c, d, expansion alpha0, alpha1, alpha2, bulk modulus K0,
// K', dK/dT.
using Tdparams = Arr<float, 1, 13>;

// One linear factor: constnum/constden + sum of (multnum[k]/multden[k]) x[vindex[k]].
struct Xterm {
  int32_t constnum = 0;
  int32_t constden = 1;
  int32_t nterms = 0;
  Arr<int32_t, 1, Maxvterms> multnum;
  Arr<int32_t, 1, Maxvterms> multden;
  Arr<int32_t, 1, Maxvterms> vindex;
};

// One summed term: factor times the product of its linear factors.
struct Sxterm {
  float factor = 0.0f;
  int32_t nxterms = 0;
  Arr<Xterm, 1, Maxsxterms> xterms;
};

// A polynomial in a phase's variables: the sum of its summed terms.
struct Sfexpression {
  int32_t nsxterms = 0;
  Arr<Sxterm, 1, Maxsxterms> sxterms;
};

using Sfexpressionlist = Arr<Sfexpression, 1, Maxem>;

// Expressions by [row][column], both counted from 1, with room for just the
// rows and columns that Size gives: a phase's derivative tables hold what its
// site fractions, end-members and variables need, not the capacities. An
// index outside the size ends the run as any array's does.
class Sfexpressiontable {
 public:
  template <class E>
  class Row {
   public:
    Row(E* first, int32_t cols) : first_(first), cols_(cols) {}
    E& operator[](long j) const {
      if (j < 1 || j > cols_) Boundsfail(j, 1, cols_);
      return first_[j - 1];
    }

   private:
    E* first_;
    int32_t cols_;
  };

  // Makes the table rows x cols, every entry at its start value.
  void Size(int32_t rows, int32_t cols) {
    rows_ = rows;
    cols_ = cols;
    e_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), Sfexpression{});
  }
  int32_t Rows() const { return rows_; }
  int32_t Cols() const { return cols_; }
  Row<Sfexpression> operator[](long i) {
    if (i < 1 || i > rows_) Boundsfail(i, 1, rows_);
    return {e_.data() + (i - 1) * cols_, cols_};
  }
  Row<const Sfexpression> operator[](long i) const {
    if (i < 1 || i > rows_) Boundsfail(i, 1, rows_);
    return {e_.data() + (i - 1) * cols_, cols_};
  }

 private:
  int32_t rows_ = 0;
  int32_t cols_ = 0;
  std::vector<Sfexpression> e_;
};

struct Purephaserecord {
  Str14 phname;
  Str14 emname;
  bool modeiso = false;
  int32_t isonum = 0;
  Arr<int32_t, 1, Maxcomp> comp;
  bool landau = true;
  float dqfa = 0.0f, dqfb = 0.0f, dqfc = 0.0f;
  Tdparams td;
  float landautc = 0.0f, landausmax = 0.0f, landauvmax = 0.0f;
  float aqcp = 0.0f;
  float activity = 1.0f;
  float sdactivity = 0.0f;
  int32_t nmake = 0;
  int32_t makediv = 1;
  Arr<Str14, 1, Maxmake> makename;
  Arr<int32_t, 1, Maxmake> makecoef;
  Arr<float, 1, Maxworkem> covrow;
  int32_t charge1 = 0, charge2 = 0;
};

// One site-fraction term of an ideal-mixing activity: sf(sfindex)^(pownum/powden).
struct Tmfterm {
  int32_t sfindex = 0;
  int32_t pownum = 1;
  int32_t powden = 1;
};

struct Endmemberrecord {
  Str14 emname;
  float tmfconst = 1.0f;
  bool tmffrac = false;
  int32_t ntmf = 0;
  Arr<Tmfterm, 1, Maxtmf> tmf;
  int32_t nmake = 0;
  int32_t makediv = 1;
  Arr<Str14, 1, Maxmake> makename;
  Arr<int32_t, 1, Maxmake> makecoef;
  int32_t checkdiv = 0;
  Arr<int32_t, 1, Maxem> checkx;
  Arr<int32_t, 1, Maxcomp> comp;
  int32_t charge1 = 0, charge2 = 0;
  bool landau = true;
  float dqfa = 0.0f, dqfb = 0.0f, dqfc = 0.0f;
  Tdparams td;
  float landautc = 0.0f, landausmax = 0.0f, landauvmax = 0.0f;
  float aqcp = 0.0f;
  Arr<float, 1, Maxworkem> covrow;
  int32_t multiplicity = 1;
  bool excluded = false;
};

// An interaction term that is not zero: its place in pair order and its pair.
struct Wpair {
  int32_t windex = 0;
  int32_t em1 = 0;
  int32_t em2 = 0;
};

struct Variablerecord {
  Str14 vname;
  float guess = 0.0f;
  float sd = 0.0f;
  float lower = 0.0f;
  float upper = 0.0f;
  float scale = 1.0f;
  float offset = 0.0f;
  float tol = 0.0f;
  int32_t lowerkind = Boundcoded;
  int32_t upperkind = Boundcoded;
  bool isoset = false;
  int32_t isonum = 0;
};

// Rows of linear constraints (Varlimit): row r, column v < n the coefficient of
// variable v, column n the constant, each as limnum/limden; the value must stay
// above 0.
using Varlimitnum = Arr2<int32_t, 1, Maxlimit, 1, Maxem>;

struct Solutionphaserecord {
  Str14 phname;
  int32_t nem = 0;
  bool modeiso = false;
  int32_t isonum = 0;
  Arr<Endmemberrecord, 1, Maxem> ems;
  int32_t model = 0;  // 0 ideal, 1 symmetric, 2 asymmetric
  int32_t nnonzero = 0;
  Arr<Wpair, 1, Maxw> nonzero;
  Sfexpressionlist prop;
  int32_t nw = 0;
  Arr<float, 1, Maxw> wa, wb, wc;
  Arr<float, 1, Maxw> wsd;
  Arr<bool, 1, Maxw> wsddefault;
  Arr<float, 1, Maxem> alphaa, alphab, alphac;
  int32_t nsf = 0;
  Arr<Str14, 1, Maxem> sfname;
  Sfexpressionlist sfexpr;
  int32_t nvar = 0;
  Arr<Variablerecord, 1, Maxem> vars;
  Sfexpressiontable dsfdx;  // [site fraction, variable]
  Sfexpressiontable dpdx;   // [end-member, variable]
  int32_t nlimit = 0;
  Varlimitnum limnum;
  Varlimitnum limden;
  Arr<bool, 1, Maxem> sfhandled;
  bool allhandled = false;
};

using Prec0block = Arr<Purephaserecord, 1, Maxphases>;

// The solution-phase records 1..Maxssphases, each made at its start values
// when it is first asked for: a datafile defines a few solution phases, and a
// record is tens of kilobytes. Looking a record up makes it if it is not
// made yet, so readers and writers alike go through [i].
class Prec1block {
 public:
  Solutionphaserecord& operator[](long i) const {
    if (i < 1 || i > Maxssphases) Boundsfail(i, 1, Maxssphases);
    std::unique_ptr<Solutionphaserecord>& r = rec_[static_cast<std::size_t>(i - 1)];
    if (!r) r = std::make_unique<Solutionphaserecord>();
    return *r;
  }
  bool Made(long i) const {
    return i >= 1 && i <= Maxssphases && rec_[static_cast<std::size_t>(i - 1)] != nullptr;
  }

 private:
  mutable std::array<std::unique_ptr<Solutionphaserecord>, Maxssphases> rec_;
};

// The bytes the heap monitor books for the solution-phase block: the whole
// capacity, every record with derivative tables of 14 x 14, as it has always
// shown them, so that the monitor's figures compare between versions.
inline constexpr int64_t Prec1bookedbytes = 7189680;

// Program-lifetime blocks, allocated and released by the program set-up.
inline std::unique_ptr<Prec0block> Prec0;
inline std::unique_ptr<Prec1block> Prec1;

// Phases of the datafile in use: all, pure and solution phases.
inline int32_t Np = 0;
inline int32_t Np0 = 0;
inline int32_t Npss = 0;

// Reset when the phase section starts: the parameters of the default activity
// uncertainties (set later by the dataset reader), the default sd of an
// interaction term, and the ionic strength of an aqueous fluid (Ionicstrength,
// held with the engine's settings in model/enginesettings.h).
inline float Sdwp = 0.0f;
inline float Arb = 0.0f;
inline float Minsdlna = 0.0f;
inline float Defsdw0p = 1.0f;

// The phase names by phase place, the order every flag over the phases of a
// calculation uses: solution phases at 1..Npss, pure phases at Npss+1..Np.
void Phasenames(Namelist& names);

// For tests: makes sure both blocks exist, every record back to its start
// value and the counts 0. Does no heap accounting.
void Resetphaserecords();

}  // namespace kd
