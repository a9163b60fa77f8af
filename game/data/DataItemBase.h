#pragma once
// Base of every data item (one table row with what the game derives from it).
class DataItemBase {
 public:
  bool isInit = true;
};
