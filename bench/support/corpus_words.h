// Words, colours and font names that the generated corpora draw their values from.
#pragma once

#include <array>
#include <string_view>

namespace bench_support {

// Words for captions, hints and memo lines; some carry characters above 127, which the writer
// puts as codes (#243), and one a single quote (#39). Escapes keep this file ASCII.
inline constexpr std::array<std::u16string_view, 40> kWords = {
    u"Prueba",     u"de",          u"grabaci\u00f3n",
    u"lectura",    u"componentes", u"Guardar",
    u"prop.",      u"Memo",        u"Abrir",
    u"Form",       u"color",       u"fuente",
    u"a\u00f1o",   u"se\u00f1al",  u"informaci\u00f3n",
    u"bot\u00f3n", u"p\u00e1gina", u"\u20ac",
    u"precio",     u"it's",        u"l\u00ednea",
    u"men\u00fa",  u"ventana",     u"archivo",
    u"nombre",     u"el",          u"la",
    u"los",        u"con",         u"para",
    u"datos",      u"texto",       u"cliente",
    u"factura",    u"n\u00famero", u"total",
    u"fecha",      u"Aceptar",     u"Cancelar",
    u"d\u00eda"};

inline constexpr std::array<std::string_view, 8> kColors = {
    "clBtnFace", "clWindow", "clNavy", "clRed", "clWhite", "clBlack", "clInfoBk", "clWindowText"};
inline constexpr std::array<std::string_view, 3> kFontNames = {"MS Sans Serif", "Tahoma", "Arial"};
inline constexpr std::array<std::string_view, 4> kFontStyles = {"fsBold", "fsItalic", "fsUnderline",
                                                                "fsStrikeOut"};
inline constexpr std::array<std::string_view, 4> kAnchors = {"akLeft", "akTop", "akRight",
                                                             "akBottom"};

}  // namespace bench_support
