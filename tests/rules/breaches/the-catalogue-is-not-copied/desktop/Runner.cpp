        // A headless run shows no box, as nobody is there to close it.
        if (!options.headless) engine::Device::showErrorBox("grabbaroo", message);
