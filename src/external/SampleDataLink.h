#pragma once

#include "external/TExternalLink.h"

// The link to the sample staff database that comes with the program, so that a new user can
// look people up and generate a chart without setting anything up.
TExternalLink SampleDataLink();
