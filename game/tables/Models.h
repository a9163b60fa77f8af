#pragma once
// The model and wrapper of each table.
#include "game/tables/TableModel.h"

#include "game/tables/Actor_Item.h"
#include "game/tables/ColorGroup_Item.h"
#include "game/tables/EndLessLevel_Group.h"
#include "game/tables/EndLessLevel_Item.h"
#include "game/tables/Enemy_Item.h"
#include "game/tables/Language_ComparisonTable.h"
#include "game/tables/Language_Config.h"
#include "game/tables/Language_Item.h"
#include "game/tables/LevelIdea_Item.h"
#include "game/tables/Level_Item.h"
#include "game/tables/Task_Item.h"

using Actor_ItemModelImpl = TableModelImpl<Actor_Item>;
using Actor_ItemModel = TableModel<Actor_Item>;
using ColorGroup_ItemModelImpl = TableModelImpl<ColorGroup_Item>;
using ColorGroup_ItemModel = TableModel<ColorGroup_Item>;
using EndLessLevel_GroupModelImpl = TableModelImpl<EndLessLevel_Group>;
using EndLessLevel_GroupModel = TableModel<EndLessLevel_Group>;
using EndLessLevel_ItemModelImpl = TableModelImpl<EndLessLevel_Item>;
using EndLessLevel_ItemModel = TableModel<EndLessLevel_Item>;
using Enemy_ItemModelImpl = TableModelImpl<Enemy_Item>;
using Enemy_ItemModel = TableModel<Enemy_Item>;
using Language_ComparisonTableModelImpl = TableModelImpl<Language_ComparisonTable>;
using Language_ComparisonTableModel = TableModel<Language_ComparisonTable>;
using Language_ConfigModelImpl = TableModelImpl<Language_Config>;
using Language_ConfigModel = TableModel<Language_Config>;
using Language_ItemModelImpl = TableModelImpl<Language_Item>;
using Language_ItemModel = TableModel<Language_Item>;
using Level_ItemModelImpl = TableModelImpl<Level_Item>;
using Level_ItemModel = TableModel<Level_Item>;
using LevelIdea_ItemModelImpl = TableModelImpl<LevelIdea_Item>;
using LevelIdea_ItemModel = TableModel<LevelIdea_Item>;
using Task_ItemModelImpl = TableModelImpl<Task_Item>;
using Task_ItemModel = TableModel<Task_Item>;
