// What this folder wires into the client's hook tables and goods lists at start-up: each
// function fills what one of its files answers; InstallTradeWiring() runs them.
#pragma once

void InstallMarketPack();
void InstallTradeWnd();

void InstallTradeWiring();
