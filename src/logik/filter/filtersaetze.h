// Named filter sets, kept in "Filter.json" in the data folder (this file is their only writer), and
// a filter set as JSON, as the file and the command line's output hold it.
#pragma once

#include <map>
#include <optional>

#include <QJsonObject>
#include <QString>

#include "core/meldung.h"
#include "filter/filter.h"

QJsonObject FilterAlsJson(const Filtersatz& f);
// A filter set from JSON; nothing, with the reason, when a value is out of its range.
std::optional<Filtersatz> FilterAusJson(const QJsonObject& o, QString* fehler = nullptr);

QString FiltersatzDatei();  // "Filter.json" in the data folder
// The saved sets by name; a missing file holds none. An unreadable file is reported in fehler
// and kept as it is (never overwritten by a later save).
std::map<QString, Filtersatz> FiltersaetzeLesen(Ergebnis* fehler = nullptr);
// The named sets of a file's text; nothing when it is no JSON object (sets with a wrong value are
// left out).
std::optional<std::map<QString, Filtersatz>> FiltersaetzeAusText(const QByteArray& text);
Ergebnis FiltersatzSpeichern(const QString& name, const Filtersatz& f);
Ergebnis FiltersatzLoeschen(const QString& name);

// A short German description of the filters set ("Summe 70–110, 2 oder 3 ungerade").
QString FilterBeschreibung(const Filtersatz& f);
