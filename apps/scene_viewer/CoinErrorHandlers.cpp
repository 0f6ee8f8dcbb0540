/*
 * Puts one callback in place of the handlers of Coin's four error classes and later restores them.
 * The constructor saves all four pairs of callback and data in its initialiser list, before its
 * body replaces any. The destructor restores them without looking at what is installed, so objects
 * must go in the reverse order of their making.
 */
#include "CoinErrorHandlers.h"

#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoMemoryError.h>
#include <Inventor/errors/SoReadError.h>

CoinErrorHandlers::CoinErrorHandlers(SoErrorCB* callback, void* data)
    : error_{SoError::getHandlerCallback(), SoError::getHandlerData()}
    , debugError_{SoDebugError::getHandlerCallback(), SoDebugError::getHandlerData()}
    , readError_{SoReadError::getHandlerCallback(), SoReadError::getHandlerData()}
    , memoryError_{SoMemoryError::getHandlerCallback(), SoMemoryError::getHandlerData()}
{
    SoError::setHandlerCallback(callback, data);
    SoDebugError::setHandlerCallback(callback, data);
    SoReadError::setHandlerCallback(callback, data);
    SoMemoryError::setHandlerCallback(callback, data);
}

CoinErrorHandlers::~CoinErrorHandlers()
{
    SoError::setHandlerCallback(error_.callback, error_.data);
    SoDebugError::setHandlerCallback(debugError_.callback, debugError_.data);
    SoReadError::setHandlerCallback(readError_.callback, readError_.data);
    SoMemoryError::setHandlerCallback(memoryError_.callback, memoryError_.data);
}
