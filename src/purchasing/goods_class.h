#pragma once

// The two kinds of goods the company buys from suppliers.
enum class GoodsClass { RawMaterial, TradeGood };
