Ops.AddLight("ParallelLight", "L1")
Ops.ActiveObj.Rename("L2")
Ops.ActiveObj.SetVisibility(false)
Ops.ActiveObj.SetValidity(0)
Ops.ActiveObj.SetShy(1)
Ops.ActiveObj.SetParameterLink("Position", 1)
print(Ops.ActiveObj.GetVisibility(), Ops.ActiveObj.GetValidity(), Ops.ActiveObj.GetShy(),
      Ops.ActiveObj.GetParameterLink("Position"), Data.GetActiveObject())
Ops.ActiveObj.Delete()
