// The shop, voucher, market and prize-ticket managers fill their protocol service slots.
#pragma once

void InstallTradeShopLink();
