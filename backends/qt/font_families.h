// The font families and weights that the font dialog offers, as a user knows them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace backends::qt {

// The family's name without the foundry that the font database adds when two foundries make
// a family of the same name: "C059 [urw]" is "C059".
QString plainFamily(const QString& family);

// The families of the list (the font database's, in its order), each once, under its plain
// name, with the fonts an application keeps to itself left out.
QStringList plainFamilies(const QStringList& families);

// The weights (100 to 900, lightest first) that the face's styles have, rounded to the
// nearest hundred. A face that this system lacks has those of the face that shows it; when
// none is known, every weight.
std::vector<int> weightsOf(const QString& face);

}  // namespace backends::qt
