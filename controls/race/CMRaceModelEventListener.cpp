/*
 * Routes the model's two notification calls to the handlers: plain events go through Handle,
 * events with data straight to their own handler.
 */
#include "controls/race/CMRaceModelEventListener.h"

void CMRaceModelEventListener::NotifyWithArgs(void*, int) {}

void CMRaceModelEventListener::Notify()
{
    Handle();
}

void CMRMPositionsChangedEventListener::NotifyWithArgs(void* pData, int)
{
    // The pointer serves only as a flag here and is not dereferenced.
    OnPositionsChanged(pData != nullptr);
}

void CMRMFocusContestantEventListener::NotifyWithArgs(void* pData, int)
{
    OnFocusContestant(pData);
}

void CMRMRacerRemovedEventListener::NotifyWithArgs(void* pData, int)
{
    OnRacerRemoved(pData);
}
