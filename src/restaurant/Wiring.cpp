/*
 * Hands the start-up call straight on to the installer of the restaurant services.
 */
#include "restaurant/Wiring.h"

#include "restaurant/RestaurantServices.h"

void InstallRestaurantWiring() { InstallRestaurantServices(); }
