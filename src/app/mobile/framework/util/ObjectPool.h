#pragma once
// The object factory: getObject<T>(args...) hands out a spare T when one was put back
// with disposeObject, else constructs a new one with up to ten arguments. More than
// ten arguments give nullptr.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class ObjectPool {
public:
    static constexpr std::size_t MAX_ARGUMENTS = 10;

    template <class T, class... Args>
    static std::shared_ptr<T> getObject(Args&&... args)
    {
        auto& list = spares()[std::type_index(typeid(T))];
        if (!list.empty()) {
            auto object = std::static_pointer_cast<T>(list.back());
            list.pop_back();
            return object;
        }
        return construct<T>(std::forward<Args>(args)...);
    }

    template <class T, class... Args>
    static std::shared_ptr<T> construct(Args&&... args)
    {
        if constexpr (sizeof...(Args) > MAX_ARGUMENTS)
            return nullptr;
        else
            return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Puts the object on the spare list of its class T.
    template <class T>
    static void disposeObject(std::shared_ptr<T> object)
    {
        if (object)
            spares()[std::type_index(typeid(T))].push_back(std::move(object));
    }

    template <class T>
    static std::size_t spareCount()
    {
        auto& map = spares();
        auto it = map.find(std::type_index(typeid(T)));
        return it == map.end() ? 0 : it->second.size();
    }

private:
    static std::unordered_map<std::type_index, std::vector<std::shared_ptr<void>>>& spares()
    {
        static std::unordered_map<std::type_index, std::vector<std::shared_ptr<void>>> lists;
        return lists;
    }
};
