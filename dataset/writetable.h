// The output of the table of end-member data: the properties of the working
// end-members with their computer-algebra list, then the optional G tables,
// linearised reactions, fluid fugacity and volume tables and V tables.
#pragma once

namespace kd {

// Every table of the table mode, in order, each optional section behind its
// question.
void Writetable();

// The end-member parts of Writetable; the grid tables are in
// dataset/tablegrids.h.
void Writeproperties();
void Writeproplist();

}  // namespace kd
