// The family of cut-scene commands: every script command is a KvScBlock subclass with its own typed
// parameters, run by the script presenter through the handler registered for its exact class.
#pragma once
#include "areagen/block/Block.h"
#include "areagen/block/BlockMenu.h"

namespace kv {

// The editing tool's label of a command ("End If", "Menu Talk").
struct KvScBlockMenu : BlockMenu {
  constexpr explicit KvScBlockMenu(std::string_view menu_) : BlockMenu(menu_) {}
};

class KvScBlock : public Block {
public:
  ~KvScBlock() override = 0;
  KV_BLOCK(KvScBlock, Block)
};

inline KvScBlock::~KvScBlock() = default;

}  // namespace kv
