// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace qel
{
class Object;
}

namespace vimor
{
class Camera;
class HitTestable;

/**
    The recorder of the objects that drew on-screen helpers, with the transform state they were
    drawn under, so that overlay drawing and picking can replay or hit-test them later. Every
    renderer implements it, and so does every texture of the texture graph.
*/
class HelpersHost
{
public:
    /** The transform state a helper was drawn under. */
    struct Context
    {
        /** The window matrix relative to the renderer's base window matrix. */
        glm::mat4 windowMatrix { 1.0f };
        /** The camera projection. */
        glm::mat4 projectionMatrix { 1.0f };
        /** The camera view. */
        glm::mat4 viewMatrix { 1.0f };
        /** The top of the model stack. */
        glm::mat4 modelMatrix { 1.0f };
        /** Whether drawing was in camera (3D) mode. */
        bool insideCamera = false;

        /** window × projection × view × model inside a camera, else the window matrix alone. */
        glm::mat4 getFullMatrix() const;
    };

    /** One recorded helper. */
    struct HelperRecord
    {
        /** The object whose helpers were drawn; not owned. */
        qel::Object* object = nullptr;
        /** The transform state at recording time. */
        Context context;
        /** The full matrix of the context (Context::getFullMatrix). */
        glm::mat4 matrix { 1.0f };
        /** The object's hit-testing interface, or null. */
        HitTestable* hitTestable = nullptr;
    };

    /** The records, in recording order; records of an object that is deinitialised or deleted
        are removed. */
    class HelpersVector : public qel::View
    {
    public:
        /** An empty list. */
        HelpersVector() = default;
        /** Detaches from the recorded objects. */
        ~HelpersVector() override;

        /** Appends the record and starts observing its object. */
        void add (const HelperRecord& record);
        /** Forgets every record. */
        void clear();
        /** The number of records. */
        int size() const noexcept { return (int) records.size(); }
        /** Whether there is no record. */
        bool isEmpty() const noexcept { return records.empty(); }
        /** Record i. */
        const HelperRecord& operator[] (int i) const { return records[(size_t) i]; }
        /** The records. */
        const std::vector<HelperRecord>& getRecords() const noexcept { return records; }

        /** Removes the object's records. */
        void objectDeinitialized (qel::Object* object) override;
        /** Removes the object's records. */
        void objectDeleted (qel::Object* object) override;

    private:
        void removeRecordsOf (qel::Object* object);
        std::vector<HelperRecord> records;
    };

    /** The number of records at which a host empties its list. */
    static constexpr int maxHelpers = 2000;

    /** Destructor. */
    virtual ~HelpersHost() = default;

    /** Sets the camera's projection and view matrices and the camera reported back. Nothing here. */
    virtual void setCamera (const glm::mat4& projection, const glm::mat4& view, Camera* camera);
    /** Switches to camera (3D) mode. Nothing here. */
    virtual void enterCamera();
    /** Leaves camera mode. Nothing here. */
    virtual void exitCamera();
    /** Pushes top × matrix on the model stack. Nothing here. */
    virtual void pushModelMatrix (const glm::mat4& matrix);
    /** Pops the model stack. Nothing here. */
    virtual void popModelMatrix();
    /** Pushes top × matrix on the window stack. Nothing here. */
    virtual void pushWindowMatrix (const glm::mat4& matrix);
    /** Pops the window stack. Nothing here. */
    virtual void popWindowMatrix();
    /** Restores a recorded transform state. Nothing here. */
    virtual void pushContext (const Context& context);
    /** Undoes pushContext, in reverse order. Nothing here. */
    virtual void popContext (const Context& context);
    /** Records that object drew helpers under the current transform state. */
    virtual void helper (qel::Object* object) = 0;
    /** Takes over the records of another host, re-expressed under the current transform state. */
    virtual void helper (HelpersHost& source) = 0;
    /** Forgets every record. */
    virtual void clearHelpers() = 0;
    /** The records. */
    virtual const HelpersVector& getHelpers() const = 0;

protected:
    /** Appends a record of object under context to helpers; when they then hold maxHelpers or
        more, reports "ConcreteGraphicsRenderer::helper leak" and returns true (the caller empties
        the list). */
    static bool appendHelper (HelpersVector& helpers, qel::Object* object, const Context& context);
    /** Appends the records of source, each window matrix premultiplied by the full matrix of
        context; true when the list then holds maxHelpers or more (reported as above). */
    static bool appendHelpers (HelpersVector& helpers, const HelpersVector& source, const Context& context);
};

} // namespace vimor
