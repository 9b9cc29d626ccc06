#include "services/ServicesController.h"

#include "engine/core/GameObject.h"
#include "framework/Controllers.h"

bool ServicesController::IsActive() const {
    return gameObject() != nullptr && gameObject()->activeSelf();
}

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
}
