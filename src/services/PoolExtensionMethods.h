#pragma once
// The extension methods that know the object pool. CustomActivate and CustomDestroy are the
// only way game code shows, hides or gets rid of a scene object that may have come from the
// object pool: a pooled object (tagged "ObjectInPool") goes back to its pool instead of
// being destroyed.

namespace pigmenta {

class GameObject;

namespace ExtensionMethods {

/// Shows or hides `object`. A pooled one stays handed out (TheObjectPool::SetActive); a
/// pooled one without its PoolObject logs an error. A null object logs an error.
void CustomActivate(GameObject* object, bool active);

/// Gets rid of `object`: a pooled one goes back to its pool at once (inactive, under the
/// pool manager); any other is destroyed at the end of the frame. A pooled one without a
/// PoolObject is left alone, and so is an object already being destroyed. A null object
/// logs an error.
void CustomDestroy(GameObject* object);

}  // namespace ExtensionMethods
}  // namespace pigmenta
