#pragma once
// The curve as a picture: HP lost on the first try per stage, a line per difficulty, written as
// a PNG (the README shows it).

#include <string>
#include <vector>

#include "BalanceReport.h"

// False, with the reason on standard error, when the file could not be written.
bool writeCurvePlot(const std::vector<CampaignSample>& samples, const std::string& path);
