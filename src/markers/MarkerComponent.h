#pragma once

#include "markers/MarkerData.h"
#include "platform/core/Behaviour.h"

// Marks its object for an off-screen marker: registers Data on the first frame and withdraws it
// when disabled or destroyed. Enabling it again does not register it again; Add() does.
class MarkerComponent : public Engine::Behaviour {
public:
    MarkerData Data;

    void Add();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};
