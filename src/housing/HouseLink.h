// Fills the house managers' slots of the message handlers, the world view, the item icons and
// the wardrobe windows; done at start-up, and again by tests that emptied the tables.
#pragma once

void InstallHouseLink();
