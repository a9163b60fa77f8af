#pragma once
// What a view is opened with: loosely typed values, each screen reading the ones it
// expects (std::any_cast; a missing or mistyped value is the screen's to handle).
#include <any>
#include <vector>

using ViewValues = std::vector<std::any>;
