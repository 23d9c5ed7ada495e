// Fills the house magic slots of the message handlers, the item icons and the item records;
// done at start-up, and again by tests that emptied the tables.
#pragma once

void InstallHouseMagicLink();
