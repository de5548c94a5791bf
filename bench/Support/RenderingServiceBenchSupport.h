// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A rendering service holding the benchmark's graphics context, for benchmarks whose elements look
// their context up through the service (each registers it under a class name of its own).
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace benchSupport
{
/** The rendering service: its graphics context is the bench's. */
class RenderingService : public qel::Service
{
    QEL_OBJECT (RenderingService, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&RenderingService::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    RenderingService() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    ~RenderingService() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

} // namespace benchSupport
