#pragma once

#include <QStringList>

#include "engine/panel.h"

namespace tallivo {

// Reads every tape line, in order, by selecting each in turn: the panel offers no other way
// to read a line.  Leaves the last line selected; an empty tape keeps its selection.
QStringList CollectTapeLines(Panel& tape);

}  // namespace tallivo
