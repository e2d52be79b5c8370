#pragma once
#include <vector>

#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/entities/BaseBallDecoration.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Velmaro::Scripts::GameEntities {

// Dresses a ball from a skin record: the meshes and materials of its two parts and the skin's
// decoration objects on them.
class BallGraphics : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BallGraphics>& t) {
        t.Field("graphicDatabase", &BallGraphics::graphicDatabase)
            .Field("ballMesh", &BallGraphics::ballMesh)
            .Field("rollableMesh", &BallGraphics::rollableMesh)
            .Field("ballRenderer", &BallGraphics::ballRenderer)
            .Field("rollableRenderer", &BallGraphics::rollableRenderer)
            .Field("isSpawnStaticDecorate", &BallGraphics::isSpawnStaticDecorate)
            .Field("isSpawnDynamicDecorate", &BallGraphics::isSpawnDynamicDecorate)
            .Field("isSpawnStaticDecorateUI", &BallGraphics::isSpawnStaticDecorateUI)
            .Field("isSpawnDynamicDecorateUI", &BallGraphics::isSpawnDynamicDecorateUI);
    }

    engine::Ref<Database::BallGraphicDatabase> graphicDatabase;
    // The non-rolling part; also where its decorations hang.
    engine::Ref<engine::MeshFilter> ballMesh;
    // The rolling part; its decorations roll with it.
    engine::Ref<engine::MeshFilter> rollableMesh;
    engine::Ref<engine::MeshRenderer> ballRenderer;
    engine::Ref<engine::MeshRenderer> rollableRenderer;
    bool isSpawnStaticDecorate = true;
    bool isSpawnDynamicDecorate = true;
    // Balls shown in the interface (life icons, flying life balls) take the UI variants.
    bool isSpawnStaticDecorateUI = false;
    bool isSpawnDynamicDecorateUI = false;

    // The decorations now on the ball. Weak: a ball may be destroyed with them at any time.
    engine::Ref<engine::GameObject> staticDecorateObject;
    engine::Ref<engine::GameObject> dynamicDecorateObject;
    engine::Ref<engine::GameObject> staticDecorateObjectUI;
    engine::Ref<engine::GameObject> dynamicDecorateObjectUI;

    // None leaves the ball as it is.
    void InitGraphic(const BallGraphicProperty* graphic);
    void ClearDecorate();
    void InitRandomGraphics(int avoid);

    // The ball these graphics belong to, so decorations made by a later re-skin are linked to it
    // at once instead of waiting for the ball's next enable.
    void SetBallController(engine::Ref<Player::BallController> controller) {
        _ballController = controller;
    }
    engine::Ref<Player::BallController> BallControllerRef() const { return _ballController; }

private:
    engine::Ref<engine::GameObject> Decorate(engine::GameObject* decorationTemplate, bool spawn,
                                             engine::MeshFilter* anchor);
    void RememberBallController();
    void LinkDecorations(engine::GameObject* decoration);

    engine::Ref<Player::BallController> _ballController;
    std::vector<BaseBallDecoration*> _decorationScratch;
};

}  // namespace Velmaro::Scripts::GameEntities
