// The result rows of a point, what follows a row, and the progress mark of a
// point without a row.
#pragma once

namespace kd {

// p in kbar, t in K.
void Printrow(double p, double t);
// The part of a row past its 25th column, with its uncertainties.
void Printrowcont(double p, double t);
// Modes and one property of the assemblage, the solids' composition and the
// uncertainties of the modes.
void Printrowalso(double p, double t);
// The chemical potentials of the components and the log's rbi block.
void Printmorestuff();
// The solver's result code of a point without a row.
void Notprintrow();

}  // namespace kd
