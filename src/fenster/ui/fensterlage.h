// Where each window was and how large it was: kept per window name in the settings file (section
// "Fenster", Qt's own geometry record in Base64) when the window is hidden or closed, and given
// back when it is shown again, also in the next run. A place that is no longer on the screen (or
// a size larger than it) is brought back onto it.
#pragma once

// Installs the handling for every window of the program, once. A window whose place was given back
// carries the property "lageWiederhergestellt".
void FensterLageMerken(bool einschalten = true);
