// The subcommands of kelvaro-cli, one function each making its description and its work.
#pragma once

#include <vector>

#include "befehlszeile.h"

Befehl SystemBefehl();
Befehl ReduzierenBefehl();
Befehl PruefenBefehl();
Befehl VerteilungBefehl();
Befehl AuswertenBefehl();
Befehl StatistikBefehl();
Befehl ImportBefehl();
Befehl FilterBefehl();

std::vector<Befehl> AlleBefehle();

// Runs the command line (args as QCoreApplication::arguments() gives them); the exit code.
int BefehlAusfuehren(const QStringList& args);
