#pragma once
// The difficulty curve as a picture for docs/content.md: a bar per level (the levels
// that bring a new idea in their own colour, labelled), the rolling difficulty as a
// line, the narrowest window of each level under it, and the endless stages beside.
#include <string>
#include <vector>

#include "game/dev/bot/ContentCurve.h"

struct PlotLevel {
  LevelFigures figures;
  float rolling = 0;
  std::string idea;  // a short name of the new idea, "" for none
};

// False with `error` when the file cannot be written.
bool WriteCurvePlot(const std::string& path, const std::vector<PlotLevel>& levels,
                    const std::vector<StageFigures>& stages, std::string& error);
