#pragma once

#include <QIcon>

namespace ui {

// The program's icon, painted at the usual sizes: a truncated cone over an
// ellipse, dotted over three axis lines (the same picture as the icon the
// desktop's launcher shows).
QIcon programIcon();

} // namespace ui
