    // "Micky" is drawn from the catalogue's row.
    const std::string name = toy.name[2];
