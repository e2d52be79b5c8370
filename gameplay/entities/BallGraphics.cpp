/*
 * Re-skins a ball by swapping its meshes and materials, then spawning the skin's decorations on
 * the two mesh parts. Each spawned decoration is kept in its own slot, and the slots serve both to
 * clear the old set and to find the ball that the decorations belong to. That ball has to be read
 * from the old decorations before they are cleared, so that the new ones can be linked to it as
 * they are made.
 */
#include "gameplay/entities/BallGraphics.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace Velmaro::Scripts::GameEntities {

// Remembering the ball comes before clearing because the search reads the slots that ClearDecorate
// empties. Decorate returns an empty reference when a template, flag or anchor is missing, so that
// slot stays empty.
void BallGraphics::InitGraphic(const BallGraphicProperty* graphic) {
    if (!graphic) return;
    RememberBallController();
    ClearDecorate();

    if (rollableMesh) rollableMesh->SetSharedMesh(graphic->RollablePart());
    if (ballMesh) ballMesh->SetSharedMesh(graphic->StaticPart());
    if (rollableRenderer) rollableRenderer->SetSharedMaterial(graphic->Material());
    if (ballRenderer) ballRenderer->SetSharedMaterial(graphic->RollableMaterial());

    staticDecorateObject =
        Decorate(graphic->DecorateStaticObject(), isSpawnStaticDecorate, ballMesh.get());
    dynamicDecorateObject =
        Decorate(graphic->DecorateRollableObject(), isSpawnDynamicDecorate, rollableMesh.get());
    staticDecorateObjectUI =
        Decorate(graphic->DecorateStaticObjectUI(), isSpawnStaticDecorateUI, ballMesh.get());
    dynamicDecorateObjectUI =
        Decorate(graphic->DecorateRollableObjectUI(), isSpawnDynamicDecorateUI, rollableMesh.get());
}

void BallGraphics::ClearDecorate() {
    for (engine::Ref<engine::GameObject>* slot :
         {&staticDecorateObject, &dynamicDecorateObject, &staticDecorateObjectUI,
          &dynamicDecorateObjectUI}) {
        if (engine::GameObject* decoration = slot->get()) {
            // Destroy lands at the end of the frame; hidden now, so a re-skin in the same frame
            // shows one set and the ball's search for its decoration skips the old one.
            decoration->SetActive(false);
            engine::Destroy(decoration);
        }
        slot->Reset();
    }
}

// Picks a skin index other than avoid where there is more than one. A draw that hits avoid moves
// to the next index and wraps: with 5 skins and avoid 4 it gives 0, and with a single skin it
// gives 0 again. The old decorations go even when the database turns out to be empty. InitGraphic
// repeats the first two steps harmlessly, since the slots are empty by then.
void BallGraphics::InitRandomGraphics(int avoid) {
    if (!graphicDatabase) return;
    RememberBallController();
    ClearDecorate();
    const int size = graphicDatabase->Size();
    if (size <= 0) return;
    int index = engine::Random::Range(0, size);
    if (index == avoid) index = (avoid + 1) % size;
    InitGraphic(graphicDatabase->GetBallGraphic(index));
}

engine::Ref<engine::GameObject> BallGraphics::Decorate(engine::GameObject* decorationTemplate,
                                                       bool spawn, engine::MeshFilter* anchor) {
    if (!decorationTemplate || !spawn || !anchor) return {};
    engine::Transform* at = anchor->transform();
    engine::GameObject* decoration =
        engine::Instantiate(decorationTemplate, at->position(), at->rotation(), at);
    if (!decoration) return {};
    decoration->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    LinkDecorations(decoration);
    return decoration;
}

// Does nothing once a ball is known. The first decoration that already has a controller settles
// the answer; if none has one, the reference stays empty and a later re-skin searches again.
void BallGraphics::RememberBallController() {
    if (_ballController) return;
    // The ball links its decoration when it is enabled; learn it from there.
    for (const engine::Ref<engine::GameObject>* slot :
         {&staticDecorateObject, &dynamicDecorateObject, &staticDecorateObjectUI,
          &dynamicDecorateObjectUI}) {
        engine::GameObject* decoration = slot->get();
        if (!decoration) continue;
        _decorationScratch.clear();
        decoration->GetComponentsInChildren(_decorationScratch, true);
        for (BaseBallDecoration* d : _decorationScratch)
            if (d->ballController) {
                _ballController = d->ballController;
                return;
            }
    }
}

// Refills the scratch vector shared with RememberBallController. Its raw pointers are used only
// straight after a fill, so no stale entry is read.
void BallGraphics::LinkDecorations(engine::GameObject* decoration) {
    if (!_ballController) return;
    _decorationScratch.clear();
    decoration->GetComponentsInChildren(_decorationScratch, true);
    for (BaseBallDecoration* d : _decorationScratch)
        d->InitController(_ballController);
}

}  // namespace Velmaro::Scripts::GameEntities
