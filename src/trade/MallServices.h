// What the item mall hands the rest of the client at start-up: its models to the message
// handlers (types, buy menus, rankings, recommendations, hot items, the purchase's buy list),
// its packs (featured goods, second shelf, try-on list) and basket operations to the item
// icons, the point-coupon page to the pet and wardrobe windows, and its reset steps.
#pragma once

void InstallMallServices();
